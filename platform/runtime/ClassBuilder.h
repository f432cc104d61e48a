#pragma once
// The declarative block that fills a class's runtime record.

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/HeldTraits.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/VectorView.h"

namespace platform::rt {

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : _info(info) {}

  // Creation by name: make<T>(A...), trailing arguments defaulted.
  template <class... A>
  ClassBuilder& constructor(std::vector<Value> defaults = {}) {
    _info.setFactory([defaults](std::span<const Value> args) -> Ref<Object> {
      return createWith<A...>(args, defaults, std::index_sequence_for<A...>{});
    });
    return *this;
  }

  // A plain stored field, read and written as it is. A vector field reads as
  // a live view of the vector, so writes through it reach the object.
  template <class F>
  ClassBuilder& field(std::string name, F T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    if constexpr (IsVector<F>::value) f.get = [member](Object& o) { return viewOf(o, static_cast<T&>(o).*member); };
    else f.get = [member](Object& o) { return toValue(static_cast<T&>(o).*member); };
    if constexpr (!std::is_const_v<F>) {
      f.set = [member](Object& o, const Value& v) { static_cast<T&>(o).*member = fromValue<F>(v); };
      f.rawSet = f.set;
      f.held = detail::heldObjectOf<F>();
    }
    _info.addField(std::move(f));
    return *this;
  }

  // A read-only property through its getter; the getter is also a method
  // by its own name ("get_" + name). A getter handing out a vector by
  // reference reads as a live view of it.
  template <class G>
  ClassBuilder& property(std::string name, G getter) {
    FieldInfo f;
    f.name = name;
    f.isProperty = true;
    using Got = decltype((std::declval<T&>().*getter)());
    using Plain = std::remove_cvref_t<Got>;
    if constexpr (IsVector<Plain>::value && std::is_lvalue_reference_v<Got> &&
                  !std::is_const_v<std::remove_reference_t<Got>>)
      f.get = [getter](Object& o) { return viewOf(o, (static_cast<T&>(o).*getter)()); };
    else
      f.get = [getter](Object& o) { return toValue((static_cast<T&>(o).*getter)()); };
    _info.addField(std::move(f));
    exposeAccessor("get_" + name, getter);
    return *this;
  }

  // A property with getter and setter (writes by name run the setter); the
  // setter is also a method ("set_" + name).
  template <class G, class R, class V>
  ClassBuilder& property(std::string name, G getter, R (T::*setter)(V)) {
    property(name, getter);
    FieldInfo f = *_info.findField(name);
    f.set = [setter](Object& o, const Value& v) { (static_cast<T&>(o).*setter)(fromValue<V>(v)); };
    f.held = detail::heldObjectOf<V>();
    _info.addField(std::move(f));
    exposeAccessor("set_" + name, setter);
    return *this;
  }

  // The same, with the stored field behind it for raw writes.
  template <class G, class R, class V, class F>
  ClassBuilder& property(std::string name, G getter, R (T::*setter)(V), F T::*member) {
    property(name, getter, setter);
    FieldInfo f = *_info.findField(name);
    f.rawSet = [member](Object& o, const Value& v) { static_cast<T&>(o).*member = fromValue<F>(v); };
    _info.addField(std::move(f));
    return *this;
  }

  // A method by name; its arguments convert by `Policy`.
  template <class Policy = DefaultConversion, class R, class... A>
  ClassBuilder& method(std::string name, R (T::*m)(A...), std::vector<Value> defaults = {}) {
    return addMethod<Policy, R, A...>(std::move(name), m, std::move(defaults));
  }
  template <class Policy = DefaultConversion, class R, class... A>
  ClassBuilder& method(std::string name, R (T::*m)(A...) const, std::vector<Value> defaults = {}) {
    return addMethod<Policy, R, A...>(std::move(name), m, std::move(defaults));
  }

  template <class F>
  ClassBuilder& staticField(std::string name, F* variable) {
    StaticFieldInfo s;
    s.name = std::move(name);
    s.get = [variable] { return toValue(*variable); };
    if constexpr (!std::is_const_v<F>) {
      s.set = [variable](const Value& v) { *variable = fromValue<F>(v); };
      s.held = detail::heldObjectOf<F>();
    }
    _info.addStatic(std::move(s));
    return *this;
  }

  // A static property through accessor functions (setter may be null).
  template <class G, class S = std::nullptr_t>
  ClassBuilder& staticProperty(std::string name, G getter, S setter = nullptr) {
    StaticFieldInfo s;
    s.name = std::move(name);
    s.get = [getter] { return toValue(getter()); };
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      using Arg = typename detail::FirstArg<S>::Type;
      s.set = [setter](const Value& v) { setter(fromValue<Arg>(v)); };
      s.held = detail::heldObjectOf<Arg>();
    }
    _info.addStatic(std::move(s));
    return *this;
  }

  template <class Policy = DefaultConversion, class R, class... A>
  ClassBuilder& staticMethod(std::string name, R (*fn)(A...), std::vector<Value> defaults = {}) {
    CallableKey key;
    key.method = CallableKey::bytesOf(fn);
    auto shared = std::make_shared<std::vector<Value>>(std::move(defaults));
    _info.addStaticMethod(name, Callable::withKey(
                                    [fn, shared](std::span<const Value> args) {
                                      return detail::invokeWithPolicy<Policy, R, A...>(fn, args, shared.get());
                                    },
                                    key));
    return *this;
  }

  // A static value fixed at registration (constants).
  ClassBuilder& constant(std::string name, Value value) {
    StaticFieldInfo s;
    s.name = std::move(name);
    s.get = [value] { return value; };
    _info.addStatic(std::move(s));
    return *this;
  }

  // Lets the fields or statics named hold nothing: objects the class checks
  // for before use (a camera's target, a sprite's shader). Every other
  // field holding an object refuses a null written by name.
  template <class... Names>
  ClassBuilder& nullable(Names... names) {
    (_info.markNullable(names), ...);
    return *this;
  }

  ClassInfo& info() { return _info; }

 private:
  template <class... A, size_t... I>
  static Ref<Object> createWith([[maybe_unused]] std::span<const Value> args,
                                [[maybe_unused]] const std::vector<Value>& defaults, std::index_sequence<I...>) {
    [[maybe_unused]] constexpr size_t n = sizeof...(A);
    return Ref<Object>(make<T>(fromValue<A>(detail::argAt(args, I, n, &defaults))...));
  }

  template <class Policy, class R, class... A, class M>
  ClassBuilder& addMethod(std::string name, M m, std::vector<Value> defaults) {
    MethodInfo info;
    info.name = std::move(name);
    info.key = CallableKey::bytesOf(m);
    info.invoke = [m, defaults](Object& o, std::span<const Value> args) {
      T& self = static_cast<T&>(o);
      return detail::invokeWithPolicy<Policy, R, A...>(
          [&](auto&&... a) -> R { return (self.*m)(std::forward<decltype(a)>(a)...); }, args, &defaults);
    };
    _info.addMethod(std::move(info));
    return *this;
  }

  // An accessor is a method by its own name too, unless this block already
  // registered that name itself.
  template <class M>
  void exposeAccessor(std::string name, M accessor) {
    if (_info.hasOwnMethod(name)) return;
    addAccessor(std::move(name), accessor);
  }
  template <class C, class R, class... A>
  void addAccessor(std::string name, R (C::*m)(A...)) {
    addMethod<DefaultConversion, R, A...>(std::move(name), m, {});
  }
  template <class C, class R, class... A>
  void addAccessor(std::string name, R (C::*m)(A...) const) {
    addMethod<DefaultConversion, R, A...>(std::move(name), m, {});
  }

  ClassInfo& _info;
};

}  // namespace platform::rt

// Defines the class record of `Type` (qualified C++ name) under the dotted
// `Name`, and opens the body of its registration block, where `c` is the
// ClassBuilder. Use at global scope, in the class's own source file.
#define RT_REFLECT(Type, Name)                                                          \
  ::platform::rt::ClassInfo& Type::static_class() {                                    \
    static ::platform::rt::ClassInfo info(Name, &Type::Super::static_class());         \
    return info;                                                                        \
  }                                                                                     \
  [[maybe_unused]] void rt_register_class(Type*);                                       \
  [[maybe_unused]] void rt_register_class(Type*) {                                      \
    ::platform::rt::ClassBuilder<Type> builder(Type::static_class());                  \
    Type::rt_reflect(builder);                                                          \
    ::platform::rt::ClassRegistry::add(Type::static_class());                          \
  }                                                                                     \
  void Type::rt_reflect([[maybe_unused]] ::platform::rt::ClassBuilder<Type>& c)

// A step of the library's static start-up: pools, lookup tables, scratch
// objects. Steps run after every class is registered, by `Order`, then by Id.
#define RT_STATIC_INIT(Id, Order) \
  void rt_static_init_##Id();     \
  void rt_static_init_##Id()

namespace platform::rt {
namespace detail {
// Runs T's registration block into `info` once and lists the class; the flag
// is set first, so a block that reaches its own record again stops there.
template <class T>
void completeClass(ClassInfo& info) {
  if (info.get_isComplete()) return;
  info.markComplete();
  ClassBuilder<T> builder(info);
  T::rt_reflect(builder);
  ClassRegistry::add(info);
}
}  // namespace detail

// Registers a class whose block the build's generator cannot see (a class
// local to a test); registering twice does nothing. Class templates need no
// call: their record completes itself on first use.
template <class T>
void registerClass() {
  detail::completeClass<T>(T::static_class());
}
}  // namespace platform::rt

// RT_DECLARE_CLASS for class templates (and classes local to a test): the
// record is named by `NameExpr`, an expression giving the instantiation's
// dotted name, the registration block is written inline as
// `static void rt_reflect(...)`, and the record fills itself and joins the
// registry the first time anything asks for it.
#define RT_DECLARE_TEMPLATE_CLASS(Self, Base, NameExpr)                                         \
 public:                                                                                        \
  using Super = Base;                                                                           \
  static ::platform::rt::ClassInfo& static_class() {                                            \
    static ::platform::rt::ClassInfo info(NameExpr, &Base::static_class());                     \
    ::platform::rt::detail::completeClass<Self>(info);                                          \
    return info;                                                                                \
  }                                                                                             \
  const ::platform::rt::ClassInfo& get_class() const override { return Self::static_class(); } \
                                                                                                \
 private:

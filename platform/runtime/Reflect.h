#pragma once
// Declaring a class for reflection. In the header, inside the class:
//
//   class FlxPoint : public platform::rt::Object {
//     RT_DECLARE_CLASS(FlxPoint, platform::rt::Object)
//    public:
//     ...
//   };
//
// and beside its definition, at global scope, one block (ClassBuilder.h):
//
//   RT_REFLECT(flixel::math::FlxPoint, "flixel.math.FlxPoint") {
//     c.constructor<double, double>({0.0, 0.0});
//     c.property("x", &FlxPoint::get_x, &FlxPoint::set_x);
//     c.method("put", &FlxPoint::put);
//   }
//
// The build collects every RT_REFLECT and RT_STATIC_INIT of a library into
// one generated start-up pass (see StaticInit.h).

namespace platform::rt {
class ClassInfo;
template <class T>
class ClassBuilder;
}  // namespace platform::rt

#define RT_DECLARE_CLASS(Self, Base)                                                              \
 public:                                                                                          \
  using Super = Base;                                                                             \
  static ::platform::rt::ClassInfo& static_class();                                               \
  const ::platform::rt::ClassInfo& get_class() const override { return Self::static_class(); }    \
  static void rt_reflect(::platform::rt::ClassBuilder<Self>& c);                                  \
                                                                                                  \
 private:

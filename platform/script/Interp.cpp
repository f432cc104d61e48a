/*
 * Evaluates an Expr tree by walking it: expr is the guarded entry, eval picks a handler by kind,
 * and the handlers recurse into their children before reading, writing, calling or combining the
 * results. Names resolve in locals first, then in variables, and neither record is cleared between
 * calls to expr. The handlers share _position, which error puts into the exception. Evaluating a
 * child can overwrite it, so a handler sets it after its children and just before the step that
 * may fail.
 */
#include "platform/script/Interp.h"

#include <climits>
#include <cmath>
#include <exception>

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/IntMap.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Reflection.h"

namespace platform::script {

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Two's-complement wrap to 32 bits, as the runtime's ints overflow.
Value wrapInt(int64_t v) { return Value(static_cast<int32_t>(static_cast<uint32_t>(v))); }

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9, so it counts as
// 1.
int32_t codePoints(const std::string& s) {
  int32_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// The float branch of binary treats whatever is left after + - * / as %, so an operator added here
// needs its own test there.
bool isArithmetic(const std::string& op) { return op == "+" || op == "-" || op == "*" || op == "/" || op == "%"; }

}  // namespace

Interp::Interp() : variables(platform::rt::Record::newMap()), locals(platform::rt::Record::newMap()) {}

// A null tree evaluates to null.
Value Interp::expr(const Ref<Expr>& e) {
  if (!e) return Value();
  try {
    return eval(*e);
  } catch (const platform::rt::Error&) {
    // Rethrows the same object, so a more specific error type and its details survive.
    throw;
  } catch (const std::exception& ex) {
    // Whatever an engine call threw reaches the caller as one kind of error.
    throw platform::rt::Error(ex.what());
  }
}

// Always throws, which is why evalIdent, readIndex, evalUnop and binary can end on it without
// returning a value.
void Interp::error(ScriptErrorKind kind, const std::string& name) const { throw ScriptError(kind, name, _position); }

Value Interp::get(const Value& object, const std::string& field) {
  if (object.isString() && field == "length") return Value(codePoints(object.asString()));
  return platform::rt::Reflection::getMember(object, field);
}

// Returns the value given, not one read back from the field, so a chained assignment passes on
// what was written.
Value Interp::set(const Value& object, const std::string& field, const Value& value) {
  platform::rt::Reflection::setMember(object, field, value);
  return value;
}

// The object goes unused: the function is called just as get returned it. evalCall has checked
// that it is callable.
Value Interp::call(const Value&, const Value& function, std::span<const Value> args) {
  return function.asCallable().call(args);
}

Value Interp::eval(const Expr& e) {
  switch (e.kind) {
    case ExprKind::Const:
      return e.value;
    case ExprKind::Ident:
      return evalIdent(e);
    case ExprKind::Var:
      return evalVar(e);
    case ExprKind::Field:
      return evalField(e);
    case ExprKind::Index:
      return evalIndex(e);
    case ExprKind::Call:
      return evalCall(e);
    case ExprKind::Unop:
      return evalUnop(e);
    case ExprKind::Binop:
      return evalBinop(e);
    case ExprKind::Assign:
      return evalAssign(e);
    case ExprKind::ArrayDecl:
      return evalArray(e);
    case ExprKind::ObjectDecl:
      return evalObject(e);
    case ExprKind::Block:
      return evalBlock(e);
  }
  // Each ExprKind returns above; only a number outside the enum gets here.
  return Value();
}

// An empty block gives null. A block opens no scope, so locals declared in it remain afterwards.
Value Interp::evalBlock(const Expr& e) {
  Value last;
  for (auto& statement : e.children) last = eval(*statement);
  return last;
}

Value Interp::evalVar(const Expr& e) {
  // Evaluated before the name is set, so the initial value can read an outer namesake: with x = 2
  // in variables, "var x = x + 1" stores 3 in locals and leaves the 2 alone.
  Value initial = e.children.empty() ? Value() : eval(*e.children[0]);
  locals->set(e.name, initial);
  return Value();
}

Value Interp::evalIdent(const Expr& e) {
  if (auto* v = locals->find(e.name)) return *v;
  if (auto* v = variables->find(e.name)) return *v;
  _position = e.position;
  error(ScriptErrorKind::UnknownVariable, e.name);
}

Value Interp::evalField(const Expr& e) {
  Value object = eval(*e.children[0]);
  _position = e.position;
  return get(object, e.name);
}

Value Interp::evalIndex(const Expr& e) {
  Value holder = eval(*e.children[0]);
  Value index = eval(*e.children[1]);
  _position = e.position;
  return readIndex(holder, index);
}

// The index kind must match the holder exactly. Division always gives a float, so a[6 / 2] is an
// error even though 3.0 is whole.
Value Interp::readIndex(const Value& holder, const Value& index) {
  if (holder.isArray() && index.isInt()) return platform::rt::Reflection::getIndex(holder, index.asInt());
  if (holder.isRecord() && index.isString()) return holder.asRecord()->get(index.asString());
  if (holder.isIntMap() && index.isInt()) return holder.asIntMap()->get(index.asInt());
  error(ScriptErrorKind::InvalidOp, "[]");
}

void Interp::writeIndex(const Value& holder, const Value& index, const Value& v) {
  if (holder.isArray() && index.isInt()) {
    // A far index would fill the gap with nulls: bounded so one command
    // cannot take all memory.
    int32_t i = index.asInt();
    // Index == length appends, and length + MAX_GROWTH is the last one accepted. Testing for a
    // negative index first keeps the subtraction from overflowing. asIArray reads the length
    // without the element copy asArray makes for a view.
    if (i < 0 || i - holder.asIArray()->get_length() > MAX_GROWTH) error(ScriptErrorKind::InvalidOp, "[]");
    platform::rt::Reflection::setIndex(holder, i, v);
  } else if (holder.isRecord() && index.isString()) {
    holder.asRecord()->set(index.asString(), v);
  } else if (holder.isIntMap() && index.isInt()) {
    holder.asIntMap()->set(index.asInt(), v);
  } else {
    error(ScriptErrorKind::InvalidOp, "[]");
  }
}

Value Interp::evalCall(const Expr& e) {
  const Expr& callee = *e.children[0];
  Value object, function;
  std::string label;
  // Handled here rather than through evalField, so that the object is evaluated once and the error
  // label is the plain field name.
  if (callee.kind == ExprKind::Field) {
    object = eval(*callee.children[0]);
    _position = callee.position;
    function = get(object, callee.name);
    label = callee.name;
  } else {
    function = eval(callee);
    label = callee.kind == ExprKind::Ident ? callee.name : function.toString();
  }
  std::vector<Value> args;
  // Needs the callee in children[0]; with no children the size would wrap around.
  args.reserve(e.children.size() - 1);
  for (size_t i = 1; i < e.children.size(); ++i) args.push_back(eval(*e.children[i]));
  _position = e.position;
  // Checked after the arguments, so their side effects have happened even when the call fails.
  if (!function.isCallable()) error(ScriptErrorKind::NotCallable, label);
  return call(object, function, args);
}

Value Interp::evalUnop(const Expr& e) {
  Value v = eval(*e.children[0]);
  if (e.name == "!") return Value(!v.truthy());
  // Negated in 64 bits, because -INT_MIN does not fit an int: 2147483648 wraps back to
  // -2147483648.
  if (v.isInt()) return wrapInt(-static_cast<int64_t>(v.asInt()));
  if (v.isFloat()) return Value(-v.asFloat());
  _position = e.position;
  error(ScriptErrorKind::InvalidOp, e.name);
}

Value Interp::evalBinop(const Expr& e) {
  if (e.name == "&&" || e.name == "||") {
    bool left = eval(*e.children[0]).truthy();
    // One test stops both operators early: a true left settles "||", a false left settles "&&".
    // The right side is then not evaluated, and the result is a bool, never the operand itself.
    if (left == (e.name == "||")) return Value(left);
    return Value(eval(*e.children[1]).truthy());
  }
  // Two statements fix the left-to-right order, which C++ does not promise for the arguments of
  // one call.
  Value a = eval(*e.children[0]);
  Value b = eval(*e.children[1]);
  _position = e.position;
  return binary(e.name, a, b);
}

// Tries equality first, for operands of any kind, then joining text, then numbers, then string
// order; a pair that fits none of these is an error.
Value Interp::binary(const std::string& op, const Value& a, const Value& b) {
  if (op == "==") return Value(a == b);
  if (op == "!=") return Value(!(a == b));
  // One string operand is enough, and grouping matters: 1 + 2 + "a" is "3a", while "a" + 1 + 2 is
  // "a12". The limit counts bytes and stops a command from growing text without end.
  if (op == "+" && (a.isString() || b.isString())) {
    std::string left = a.toString(), right = b.toString();
    if (left.size() + right.size() > static_cast<size_t>(MAX_TEXT)) error(ScriptErrorKind::InvalidOp, op);
    return Value(left + right);
  }
  if (a.isNumber() && b.isNumber()) {
    if (isArithmetic(op)) {
      // Two ints stay int and wrap: 2147483647 + 1 gives -2147483648. The 64-bit operands hold
      // even the largest product. "/" has no case here and falls through to the floats, so 7 / 2
      // is 3.5.
      if (a.isInt() && b.isInt()) {
        int64_t x = a.asInt(), y = b.asInt();
        if (op == "+") return wrapInt(x + y);
        if (op == "-") return wrapInt(x - y);
        if (op == "*") return wrapInt(x * y);
        // No integer trap: a zero divisor and INT_MIN % -1 follow float rules.
        if (op == "%")
          return y == 0 || (x == INT_MIN && y == -1) ? Value(std::fmod(double(x), double(y)))
                                                     : Value(static_cast<int32_t>(x % y));
      }
      double x = a.asFloat(), y = b.asFloat();
      if (op == "+") return Value(x + y);
      if (op == "-") return Value(x - y);
      if (op == "*") return Value(x * y);
      if (op == "/") return Value(x / y);
      return Value(std::fmod(x, y));
    }
    // Doubles hold every 32-bit int exactly, so mixed comparisons lose nothing. With a NaN all
    // four give false.
    double x = a.asFloat(), y = b.asFloat();
    if (op == "<") return Value(x < y);
    if (op == ">") return Value(x > y);
    if (op == "<=") return Value(x <= y);
    if (op == ">=") return Value(x >= y);
  }
  if (a.isString() && b.isString()) {
    // Compares byte by byte, not by numeric value: "10" < "9" is true.
    int c = a.asString().compare(b.asString());
    if (op == "<") return Value(c < 0);
    if (op == ">") return Value(c > 0);
    if (op == "<=") return Value(c <= 0);
    if (op == ">=") return Value(c >= 0);
  }
  error(ScriptErrorKind::InvalidOp, op);
}

Value Interp::evalAssign(const Expr& e) {
  const Expr& target = *e.children[0];
  bool compound = e.name != "=";
  // The first character is the operator, "+=" giving "+", so only one-character operators can be
  // compounded.
  std::string op = compound ? e.name.substr(0, 1) : "";
  // Moves _position to the assignment, so the field and index cases set it back to the target
  // before they write.
  auto combine = [&](const Value& current, const Value& rhs) {
    _position = e.position;
    return compound ? binary(op, current, rhs) : rhs;
  };
  switch (target.kind) {
    case ExprKind::Ident: {
      // The right side runs before the old value is read: with x = 1, "x += (x = 5)" gives 10.
      Value rhs = eval(*e.children[1]);
      Value v = combine(compound ? evalIdent(target) : Value(), rhs);
      // Only a name already declared as a local is written there; any other name, even a new one,
      // goes to variables.
      if (locals->has(target.name))
        locals->set(target.name, v);
      else
        variables->set(target.name, v);
      return v;
    }
    case ExprKind::Field: {
      // The object is evaluated once and serves both the read and the write, so a call inside the
      // target does not run twice.
      Value object = eval(*target.children[0]);
      Value rhs = eval(*e.children[1]);
      _position = target.position;
      Value v = combine(compound ? get(object, target.name) : Value(), rhs);
      _position = target.position;
      return set(object, target.name, v);
    }
    case ExprKind::Index: {
      Value holder = eval(*target.children[0]);
      Value index = eval(*target.children[1]);
      Value rhs = eval(*e.children[1]);
      _position = target.position;
      Value v = combine(compound ? readIndex(holder, index) : Value(), rhs);
      _position = target.position;
      writeIndex(holder, index, v);
      return v;
    }
    default:
      // Other targets, such as a literal, are refused before either side is evaluated.
      _position = e.position;
      error(ScriptErrorKind::InvalidOp, e.name);
  }
}

Value Interp::evalArray(const Expr& e) {
  auto array = make<platform::rt::Array>();
  array->items.reserve(e.children.size());
  for (auto& item : e.children) array->push(eval(*item));
  return Value(array);
}

Value Interp::evalObject(const Expr& e) {
  auto record = make<platform::rt::Record>();
  // Relies on keys being at least as long as children; the index is not checked.
  for (size_t i = 0; i < e.children.size(); ++i) record->set(e.keys[i], eval(*e.children[i]));
  return Value(record);
}

}  // namespace platform::script

// Makes the evaluator usable by name. The strings are the names callers look up, so they must stay
// the same if a C++ member is renamed.
RT_REFLECT(platform::script::Interp, "platform.script.Interp") {
  using T = platform::script::Interp;
  c.constructor<>();
  c.field("variables", &T::variables);
  c.field("locals", &T::locals);
  c.method("expr", &T::expr);
  c.method("get", &T::get);
  c.method("set", &T::set);
}

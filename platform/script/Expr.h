#pragma once
// One node of a parsed console command. The tree is small and flat: a kind,
// the name it carries (identifier, field, operator, variable), a literal
// value, its children and where it starts in the command.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Value.h"

namespace platform::script {

enum class ExprKind : int32_t {
  Const,       // value
  Ident,       // name
  Var,         // name, children: [initial value] or none
  Field,       // name, children: [object]
  Index,       // children: [array, index]
  Call,        // children: [function, arguments...]
  Unop,        // name = operator, children: [operand]
  Binop,       // name = operator, children: [left, right]
  Assign,      // name = "=", "+=", ..., children: [target, value]
  ArrayDecl,   // children: elements
  ObjectDecl,  // keys, children: values in the same order
  Block,       // children: statements; its value is the last one's
};

class Expr : public platform::rt::Object {
  RT_DECLARE_CLASS(Expr, platform::rt::Object)
 public:
  Expr() = default;
  Expr(ExprKind kind, int32_t position) : kind(kind), position(position) {}

  ExprKind kind = ExprKind::Const;
  // Characters from the start of the command.
  int32_t position = 0;
  std::string name;
  platform::rt::Value value;
  std::vector<platform::rt::Ref<Expr>> children;
  std::vector<std::string> keys;
};

}  // namespace platform::script

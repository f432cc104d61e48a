/*
 * Turns a command's text into an expression tree in three passes: the text is checked as UTF-8 and
 * measured, cut into tokens, then parsed by recursive descent with one token of lookahead. Each
 * call gets its own Run, which holds the tokens, the index of the next one and the nesting level,
 * so a Parser carries nothing but its options from one command to the next. The order of the
 * passes matters: error positions need the character table of the first pass, and the grammar
 * relies on the End token that closes the list. A problem in any pass throws, so no partial tree
 * is returned.
 */
#include "platform/script/Parser.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/ClassBuilder.h"
#include "platform/script/ScriptError.h"

namespace platform::script {

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

enum class TokenType { Int, Float, String, Ident, Keyword, Op, End };

// Offsets count bytes while the text is being read; charPosition turns them into characters when a
// node or an error is made.
struct Token {
  TokenType type = TokenType::End;
  // The identifier, keyword, operator or the string's decoded text.
  std::string text;
  // Set for Int and Float tokens only; text then holds the digits as written, for error messages.
  Value number;
  size_t offset = 0;
};

// Names are ASCII only: no byte of a multi-byte character passes these range checks, and the
// locale has no influence.
bool isIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIdentPart(char c) { return isIdentStart(c) || isDigit(c); }
// The value of a hex digit ('b' gives 11), or -1, which is what ends the digit loop in readHex.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of the UTF-8 sequence starting at `i`, or 0 when it is not valid
// (overlong forms, surrogates and values past U+10FFFF included).
size_t utf8Length(std::string_view s, size_t i) {
  // char may be signed; without the cast, bytes from 0x80 up would compare as negative and pass
  // for ASCII below.
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  if (c < 0x80) return 1;
  // 0x80 to 0xBF can only continue a sequence, and 0xC0 and 0xC1 could only begin overlong ones,
  // so these get 0. For "é" (C3 A9) the result is 2.
  size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
  // The size check has to come before the loop, which reads up to n - 1 bytes past `i`.
  if (n == 0 || c > 0xF4 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  // What is left to refuse shows in the second byte. E0 9F BF would be U+07FF, which fits in two
  // bytes; ED A0 80 would be the surrogate U+D800; F4 90 80 80 would be U+110000.
  unsigned char d = byte(i + 1);
  if (c == 0xE0 && d < 0xA0) return 0;
  if (c == 0xED && d >= 0xA0) return 0;
  if (c == 0xF0 && d < 0x90) return 0;
  if (c == 0xF4 && d >= 0x90) return 0;
  return n;
}

std::string hexByte(unsigned char c) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
  return buffer;
}

// Tried before the single characters, so "<=" is one token and not "<" followed by "=". A lone "&"
// or "|" is in neither list and is refused as an invalid character.
constexpr std::string_view kTwoCharOps[] = {"==", "!=", "<=", ">=", "&&", "||", "+=", "-=", "*=", "/="};
constexpr std::string_view kOneCharOps = "+-*/%=<>!.,;:()[]{}";

// The state of one parse. It refers to the caller's options, text and origin without copying them,
// so it must not outlive the parseString call that made it.
class Run {
 public:
  Run(const Parser& options, std::string_view text, const std::string& origin)
      : _options(options), _text(text), _origin(origin) {}

  Ref<Expr> parse() {
    checkText();
    tokenize();
    return parseProgram();
  }

 private:
  // ---- positions and errors

  int32_t charPosition(size_t offset) const {
    // With no table every character is one byte, so the byte offset is the position already.
    if (_charOffsets.empty()) return static_cast<int32_t>(offset);
    // Finds the first character starting at or after `offset`. In "é+1" the characters start at 0,
    // 2 and 3, so the "+" at byte 2 is character 1; the end of the text, byte 4, gives 3.
    size_t lo = 0, hi = _charOffsets.size();
    while (lo < hi) {
      size_t mid = (lo + hi) / 2;
      if (_charOffsets[mid] < offset)
        lo = mid + 1;
      else
        hi = mid;
    }
    return static_cast<int32_t>(lo);
  }
  [[noreturn]] void fail(ScriptErrorKind kind, std::string name, size_t offset) const {
    throw ScriptError(kind, std::move(name), charPosition(offset), _origin);
  }

  // Valid UTF-8 and at most MAX_LENGTH characters; records where every
  // character starts when the text is not plain ASCII.
  void checkText() {
    std::vector<size_t> starts;
    bool ascii = true;
    size_t count = 0;
    for (size_t i = 0; i < _text.size();) {
      size_t n = utf8Length(_text, i);
      if (n == 0) {
        // fail() reads the table, so it gets the characters seen so far first. All of them start
        // before the bad byte, so the search ends at the table's size, the number of characters in
        // front of it.
        _charOffsets = std::move(starts);
        if (ascii) _charOffsets.clear();
        fail(ScriptErrorKind::InvalidChar, hexByte(static_cast<unsigned char>(_text[i])), i);
      }
      // The first multi-byte character starts the table; the characters before it are one byte
      // each, so their starts are simply 0 to i - 1.
      if (n > 1 && ascii) {
        ascii = false;
        for (size_t k = 0; k < i; ++k) starts.push_back(k);
      }
      if (!ascii) starts.push_back(i);
      i += n;
      ++count;
    }
    if (!ascii) _charOffsets = std::move(starts);
    // The limit counts characters, not bytes: 4096 two-byte characters still pass.
    if (count > static_cast<size_t>(Parser::MAX_LENGTH)) fail(ScriptErrorKind::TooLong, std::to_string(count), 0);
  }

  // ---- tokens

  void tokenize() {
    size_t i = 0;
    while (true) {
      while (i < _text.size() && (_text[i] == ' ' || _text[i] == '\t' || _text[i] == '\n' || _text[i] == '\r')) ++i;
      Token t;
      // The End token gets the text's size as its offset, so an error there points just past the
      // last character.
      t.offset = i;
      if (i >= _text.size()) {
        _tokens.push_back(std::move(t));
        return;
      }
      char c = _text[i];
      // The first character picks the reader. Each reader fills in the token and returns the index
      // just after it, or throws.
      if (isIdentStart(c))
        i = readWord(i, t);
      else if (isDigit(c))
        i = readNumber(i, t);
      else if (c == '"' || c == '\'')
        i = readString(i, t);
      else
        i = readOperator(i, t);
      _tokens.push_back(std::move(t));
    }
  }

  size_t readWord(size_t i, Token& t) {
    size_t start = i;
    while (i < _text.size() && isIdentPart(_text[i])) ++i;
    t.text = std::string(_text.substr(start, i - start));
    // Only the whole word counts, in lower case: "variable" and "True" are identifiers.
    bool keyword = t.text == "var" || t.text == "true" || t.text == "false" || t.text == "null";
    t.type = keyword ? TokenType::Keyword : TokenType::Ident;
    return i;
  }

  // Reads no sign: in "-5" the minus is an operator that parseUnary applies to the constant 5.
  size_t readNumber(size_t i, Token& t) {
    size_t start = i;
    if (_text[i] == '0' && i + 1 < _text.size() && (_text[i + 1] == 'x' || _text[i + 1] == 'X')) return readHex(i, t);
    while (i < _text.size() && isDigit(_text[i])) ++i;
    bool isFloat = false;
    // A dot belongs to the number only when a digit follows; in "1.x" it is left to become a field
    // access.
    if (i + 1 < _text.size() && _text[i] == '.' && isDigit(_text[i + 1])) {
      isFloat = true;
      ++i;
      while (i < _text.size() && isDigit(_text[i])) ++i;
    }
    if (i < _text.size() && (_text[i] == 'e' || _text[i] == 'E')) {
      size_t k = i + 1;
      if (k < _text.size() && (_text[k] == '+' || _text[k] == '-')) ++k;
      // An "e" after the digits must start a complete exponent: "2e" and "2e+" fail at the "e".
      if (k >= _text.size() || !isDigit(_text[k])) fail(ScriptErrorKind::InvalidChar, std::string(1, _text[i]), i);
      while (k < _text.size() && isDigit(_text[k])) ++k;
      isFloat = true;
      i = k;
    }
    // "12ab" is refused at the "a" rather than split into a number and a name.
    if (i < _text.size() && isIdentStart(_text[i])) fail(ScriptErrorKind::InvalidChar, std::string(1, _text[i]), i);
    std::string digits(_text.substr(start, i - start));
    // strtod needs a terminated string, which a view into the command is not, hence the copy.
    double value = std::strtod(digits.c_str(), nullptr);
    // 2147483647 is still an Int and 2147483648 becomes a Float. A fraction or exponent makes a
    // Float even of a whole value such as 1.0.
    bool fitsInt = !isFloat && value <= 2147483647.0;
    t.type = fitsInt ? TokenType::Int : TokenType::Float;
    t.number = fitsInt ? Value(static_cast<int32_t>(value)) : Value(value);
    t.text = std::move(digits);
    return i;
  }

  // Up to eight hex digits are a 32-bit int (0xFFFFFFFF is -1), more a float.
  size_t readHex(size_t i, Token& t) {
    size_t start = i;
    i += 2;
    // A double holds eight hex digits exactly, and longer numbers lose precision instead of
    // wrapping around.
    double value = 0;
    size_t digits = 0;
    while (i < _text.size() && hexDigit(_text[i]) >= 0) {
      value = value * 16 + hexDigit(_text[i]);
      // Leading zeros don't count towards the eight digits: 0x00000000FF has two and stays the Int
      // 255.
      if (value > 0 || digits > 0) ++digits;
      ++i;
    }
    if (i == start + 2) fail(ScriptErrorKind::InvalidChar, i < _text.size() ? std::string(1, _text[i]) : "x", i);
    if (i < _text.size() && isIdentPart(_text[i])) fail(ScriptErrorKind::InvalidChar, std::string(1, _text[i]), i);
    t.text = std::string(_text.substr(start, i - start));
    if (digits <= 8) {
      t.type = TokenType::Int;
      // Eight digits reach 4294967295, beyond what a double may be converted to int32_t from, so
      // the value passes through uint32_t: 0x80000000 gives -2147483648.
      t.number = Value(static_cast<int32_t>(static_cast<uint32_t>(value)));
    } else {
      t.type = TokenType::Float;
      t.number = Value(value);
    }
    return i;
  }

  size_t readString(size_t i, Token& t) {
    size_t start = i;
    char quote = _text[i++];
    std::string out;
    while (true) {
      // Reported at the opening quote, since the end of the text would not show which string was
      // left open.
      if (i >= _text.size()) fail(ScriptErrorKind::UnterminatedString, "", start);
      char c = _text[i];
      if (c == quote) break;
      if (c != '\\') {
        // Copying byte by byte keeps multi-byte characters whole: none of their bytes can equal a
        // quote or a backslash. Line breaks inside a string are kept too.
        out += c;
        ++i;
        continue;
      }
      if (i + 1 >= _text.size()) fail(ScriptErrorKind::UnterminatedString, "", start);
      char e = _text[i + 1];
      switch (e) {
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case 'r':
          out += '\r';
          break;
        case '\\':
          out += '\\';
          break;
        case '"':
          out += '"';
          break;
        case '\'':
          out += '\'';
          break;
        default: {
          // Shows the backslash with the whole character after it, so a multi-byte one is not cut
          // in the message.
          size_t n = utf8Length(_text, i + 1);
          fail(ScriptErrorKind::InvalidChar, "\\" + std::string(_text.substr(i + 1, n ? n : 1)), i);
        }
      }
      i += 2;
    }
    t.type = TokenType::String;
    t.text = std::move(out);
    return i + 1;
  }

  size_t readOperator(size_t i, Token& t) {
    t.type = TokenType::Op;
    std::string_view rest = _text.substr(i);
    for (auto op : kTwoCharOps) {
      if (rest.substr(0, 2) == op) {
        t.text = std::string(op);
        return i + 2;
      }
    }
    if (kOneCharOps.find(_text[i]) != std::string_view::npos) {
      t.text = std::string(1, _text[i]);
      return i + 1;
    }
    size_t n = utf8Length(_text, i);
    std::string shown(_text.substr(i, n ? n : 1));
    // Control characters would be invisible in the message, so they are shown as hex.
    if (static_cast<unsigned char>(_text[i]) < 0x20 || _text[i] == 0x7F)
      shown = hexByte(static_cast<unsigned char>(_text[i]));
    fail(ScriptErrorKind::InvalidChar, shown, i);
  }

  // ---- grammar

  const Token& peek() const { return _tokens[_next]; }
  // Never moves past the End token, so peek() always has a token to show. The reference stays
  // valid after the step because the list no longer changes once tokenize() is done.
  const Token& take() { return _tokens[_next < _tokens.size() - 1 ? _next++ : _next]; }
  bool isOp(std::string_view op) const { return peek().type == TokenType::Op && peek().text == op; }
  bool isKeyword(std::string_view word) const { return peek().type == TokenType::Keyword && peek().text == word; }
  bool takeOp(std::string_view op) {
    if (!isOp(op)) return false;
    take();
    return true;
  }
  [[noreturn]] void unexpected() const {
    const Token& t = peek();
    // A text shows as its opening quote, the end as "<eof>".
    std::string shown = t.type == TokenType::End      ? "<eof>"
                        : t.type == TokenType::String ? std::string(_text.substr(t.offset, 1))
                                                      : t.text;
    fail(ScriptErrorKind::Unexpected, shown, t.offset);
  }
  void expectOp(std::string_view op) {
    if (!takeOp(op)) unexpected();
  }
  std::string expectIdent() {
    if (peek().type != TokenType::Ident) unexpected();
    return take().text;
  }

  Ref<Expr> node(ExprKind kind, size_t offset) { return make<Expr>(kind, charPosition(offset)); }

  // Every bracket, operand of a prefix operator and right side of an
  // assignment is one level deeper; too many are refused before recursing.
  struct Nest {
    // 64 levels pass and the 65th throws. The destructor does not run when the constructor throws,
    // but the exception ends the whole Run, so the level left raised is not used again.
    Nest(Run& run, size_t offset) : run(run) {
      if (++run._level > Parser::MAX_DEPTH) run.fail(ScriptErrorKind::TooDeep, "", offset);
    }
    ~Nest() { --run._level; }
    Run& run;
  };

  Ref<Expr> parseProgram() {
    std::vector<Ref<Expr>> statements;
    while (peek().type != TokenType::End) {
      // Empty statements are skipped: ";;a;" gives the same tree as "a".
      if (takeOp(";")) continue;
      statements.push_back(parseStatement());
      // Two statements need a ";" between them: "a b" fails at "b".
      if (peek().type != TokenType::End && !isOp(";")) unexpected();
    }
    if (statements.size() == 1) return statements.front();
    auto block = node(ExprKind::Block, 0);
    block->children = std::move(statements);
    return block;
  }

  Ref<Expr> parseStatement() {
    // The only place that accepts `var`; inside an expression parseKeywordValue refuses it.
    if (!isKeyword("var")) return parseExpr();
    auto e = node(ExprKind::Var, take().offset);
    e->name = expectIdent();
    if (isOp(":")) {
      if (!_options.allowTypes) unexpected();
      take();
      parseType();
    }
    // Without an initial value the Var node has no children.
    if (takeOp("=")) e->children.push_back(parseExpr());
    return e;
  }

  // A dotted type name with optional parameters, read and dropped.
  void parseType() {
    // Type parameters recurse just as brackets do, so they count as levels too.
    Nest nest(*this, peek().offset);
    expectIdent();
    while (takeOp(".")) expectIdent();
    if (!takeOp("<")) return;
    do parseType();
    while (takeOp(","));
    // There is no ">>" operator, so the two brackets closing Map<A, Array<B>> are separate tokens,
    // one for each level.
    expectOp(">");
  }

  Ref<Expr> parseExpr() { return parseAssign(); }

  Ref<Expr> parseAssign() {
    // The left side is read as an ordinary expression and judged once an assignment operator
    // follows: "a + b = c" fails with InvalidOp at the "=".
    Ref<Expr> target = parseOr();
    const Token& t = peek();
    bool assign = t.type == TokenType::Op &&
                  (t.text == "=" || t.text == "+=" || t.text == "-=" || t.text == "*=" || t.text == "/=");
    if (!assign) return target;
    if (target->kind != ExprKind::Ident && target->kind != ExprKind::Field && target->kind != ExprKind::Index)
      fail(ScriptErrorKind::InvalidOp, t.text, t.offset);
    const Token& op = take();
    auto e = node(ExprKind::Assign, op.offset);
    e->name = op.text;
    Nest nest(*this, op.offset);
    // Recursing on the right side makes assignment group from the right: "a = b = c" is a = (b =
    // c).
    e->children = {target, parseAssign()};
    return e;
  }

  // One level of binary operators: `next` parses the operands, which bind tighter. Looping instead
  // of recursing groups from the left, so "a - b - c" is (a - b) - c, and a long chain uses no
  // nesting levels.
  template <class Next>
  Ref<Expr> parseLeft(std::initializer_list<std::string_view> ops, Next next) {
    Ref<Expr> left = (this->*next)();
    while (peek().type == TokenType::Op) {
      bool found = false;
      for (auto op : ops) found = found || peek().text == op;
      if (!found) break;
      const Token& op = take();
      auto e = node(ExprKind::Binop, op.offset);
      e->name = op.text;
      Ref<Expr> right = (this->*next)();
      e->children = {left, right};
      left = e;
    }
    return left;
  }
  // From here down to parseProduct each level binds tighter than the one before: in "a || b + c *
  // d" the product is built first, then the sum, then the "||".
  Ref<Expr> parseOr() { return parseLeft({"||"}, &Run::parseAnd); }
  Ref<Expr> parseAnd() { return parseLeft({"&&"}, &Run::parseEquality); }
  Ref<Expr> parseEquality() { return parseLeft({"==", "!="}, &Run::parseComparison); }
  Ref<Expr> parseComparison() { return parseLeft({"<", ">", "<=", ">="}, &Run::parseSum); }
  Ref<Expr> parseSum() { return parseLeft({"+", "-"}, &Run::parseProduct); }
  Ref<Expr> parseProduct() { return parseLeft({"*", "/", "%"}, &Run::parseUnary); }

  // Prefix operators bind tighter than binary ones and looser than postfix ones: "-a.b * c" is
  // (-(a.b)) * c. "--a" is two minus signs, as there is no "--" operator.
  Ref<Expr> parseUnary() {
    if (!isOp("-") && !isOp("!")) return parsePostfix();
    const Token& op = take();
    auto e = node(ExprKind::Unop, op.offset);
    e->name = op.text;
    Nest nest(*this, op.offset);
    e->children = {parseUnary()};
    return e;
  }

  Ref<Expr> parsePostfix() {
    // Each round wraps the expression so far as the first child of a new node: "a.b[0](c)" is a
    // Call of an Index of a Field. A Nest lasts for one round only, so a long chain does not get
    // deeper.
    Ref<Expr> e = parsePrimary();
    while (true) {
      if (isOp(".")) {
        auto field = node(ExprKind::Field, take().offset);
        field->name = expectIdent();
        field->children = {e};
        e = field;
      } else if (isOp("[")) {
        const Token& open = take();
        Nest nest(*this, open.offset);
        auto index = node(ExprKind::Index, open.offset);
        index->children = {e, parseExpr()};
        expectOp("]");
        e = index;
      } else if (isOp("(")) {
        const Token& open = take();
        Nest nest(*this, open.offset);
        auto call = node(ExprKind::Call, open.offset);
        // The first child is what gets called; the arguments follow it in order.
        call->children = {e};
        parseList(")", call->children);
        e = call;
      } else {
        return e;
      }
    }
  }

  // Comma-separated expressions up to `close`; a trailing comma is allowed
  // when at least one item came before it.
  void parseList(std::string_view close, std::vector<Ref<Expr>>& into) {
    while (!takeOp(close)) {
      into.push_back(parseExpr());
      if (takeOp(close)) return;
      expectOp(",");
    }
  }

  Ref<Expr> parsePrimary() {
    const Token& t = peek();
    switch (t.type) {
      case TokenType::Int:
      case TokenType::Float: {
        auto e = node(ExprKind::Const, t.offset);
        // Node first, take() second: the node needs the token's offset and take() moves on to the
        // next token.
        e->value = take().number;
        return e;
      }
      case TokenType::String: {
        auto e = node(ExprKind::Const, t.offset);
        e->value = Value(take().text);
        return e;
      }
      case TokenType::Ident: {
        auto e = node(ExprKind::Ident, t.offset);
        e->name = take().text;
        return e;
      }
      case TokenType::Keyword:
        return parseKeywordValue();
      case TokenType::Op:
        return parseBracketed();
      case TokenType::End:
        break;
    }
    unexpected();
  }

  Ref<Expr> parseKeywordValue() {
    const Token& t = peek();
    if (t.text == "var") unexpected();
    auto e = node(ExprKind::Const, t.offset);
    // For `null` neither branch applies and the node keeps the value it was created with.
    if (t.text == "true")
      e->value = Value(true);
    else if (t.text == "false")
      e->value = Value(false);
    take();
    return e;
  }

  Ref<Expr> parseBracketed() {
    const Token& open = peek();
    // Parentheses only group and leave no node of their own, so "(a) = 1" assigns to a just as "a
    // = 1" does.
    if (open.text == "(") {
      take();
      Nest nest(*this, open.offset);
      Ref<Expr> inner = parseExpr();
      expectOp(")");
      return inner;
    }
    if (open.text == "[") {
      auto e = node(ExprKind::ArrayDecl, take().offset);
      Nest nest(*this, open.offset);
      parseList("]", e->children);
      return e;
    }
    if (open.text == "{") return parseObject();
    unexpected();
  }

  Ref<Expr> parseObject() {
    size_t offset = take().offset;
    auto e = node(ExprKind::ObjectDecl, offset);
    Nest nest(*this, offset);
    while (!takeOp("}")) {
      const Token& key = peek();
      bool quoted = key.type == TokenType::String && _options.allowJSON;
      if (key.type != TokenType::Ident && !quoted) unexpected();
      // keys[i] belongs to children[i], so both must grow together. A repeated key is kept twice.
      e->keys.push_back(take().text);
      expectOp(":");
      e->children.push_back(parseExpr());
      if (takeOp("}")) break;
      expectOp(",");
    }
    return e;
  }

  const Parser& _options;
  std::string_view _text;
  const std::string& _origin;
  std::vector<Token> _tokens;
  size_t _next = 0;
  int32_t _level = 0;
  // Byte offset of every character; empty for plain ASCII text.
  std::vector<size_t> _charOffsets;
};

}  // namespace

// Throws on bad input and leaves the parser unchanged, so it can go on to the next command.
Ref<Expr> Parser::parseString(const std::string& text, const std::string& origin) {
  Run run(*this, text, origin);
  return run.parse();
}

}  // namespace platform::script

RT_REFLECT(platform::script::Parser, "platform.script.Parser") {
  using T = platform::script::Parser;
  c.constructor<>();
  c.field("allowJSON", &T::allowJSON);
  c.field("allowTypes", &T::allowTypes);
  // A method pointer does not carry default arguments, so the origin's default from the header is
  // repeated here and must be kept equal to it.
  c.method("parseString", &T::parseString, {platform::rt::Value(), platform::rt::Value("console")});
}

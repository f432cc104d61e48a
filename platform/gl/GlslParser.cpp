/*
 * Scans GLSL text without compiling it and collects the attributes and uniforms declared outside
 * braces. Comments go first, then preprocessor lines, and the rest is cut into statements at
 * semicolons while brace depth is tracked. A statement at depth 0 is split into words and
 * punctuation, and its names are read off one by one. Text inside braces is dropped, so function
 * bodies and block members yield nothing.
 */
#include "platform/gl/GlslParser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace platform::gl {

namespace {

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Words and punctuation of one statement, split on white space.
std::vector<std::string> tokens(const std::string& statement) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < statement.size()) {
    char c = statement[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (isWordChar(c)) {
      size_t j = i;
      while (j < statement.size() && isWordChar(statement[j])) ++j;
      out.push_back(statement.substr(i, j - i));
      i = j;
    } else {
      out.push_back(std::string(1, c));
      ++i;
    }
  }
  return out;
}

bool isQualifier(const std::string& word) {
  return word == "lowp" || word == "mediump" || word == "highp" || word == "const" || word == "invariant" ||
         word == "centroid" || word == "flat" || word == "smooth" || word == "noperspective";
}

}  // namespace

std::string GlslParser::stripComments(const std::string& source) {
  std::string out;
  out.reserve(source.size());
  size_t i = 0;
  while (i < source.size()) {
    if (source.compare(i, 2, "//") == 0) {
      while (i < source.size() && source[i] != '\n') ++i;
    } else if (source.compare(i, 2, "/*") == 0) {
      // Stepping past both opening characters first keeps their star from also serving as the
      // closing one.
      i += 2;
      while (i < source.size() && source.compare(i, 2, "*/") != 0) {
        if (source[i] == '\n') out += '\n';
        ++i;
      }
      i = i < source.size() ? i + 2 : i;
      // The space keeps words apart that only a comment separated, so `uniform` and the type after
      // it do not fuse into one token.
      out += ' ';
    } else {
      out += source[i++];
    }
  }
  return out;
}

std::vector<GlslDeclaration> GlslParser::declarations(const std::string& source) {
  std::string text = stripComments(source);
  // Preprocessor lines declare nothing.
  std::string code;
  code.reserve(text.size());
  size_t lineStart = 0;
  while (lineStart <= text.size()) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    std::string line = text.substr(lineStart, lineEnd - lineStart);
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] != '#') code += line;
    code += '\n';
    lineStart = lineEnd + 1;
  }

  std::vector<GlslDeclaration> out;
  int depth = 0;
  std::string statement;
  for (char c : code) {
    if (c == '{') {
      ++depth;
      // Drops the text before the brace, such as `void main(void)`, which would otherwise become
      // the start of the next statement.
      statement.clear();
      continue;
    }
    if (c == '}') {
      // A stray closing brace must not take the depth below 0, or the text of later declarations
      // would no longer be gathered.
      if (depth > 0) --depth;
      statement.clear();
      continue;
    }
    if (c != ';') {
      if (depth == 0) statement += c;
      continue;
    }
    if (depth > 0) continue;
    std::vector<std::string> t = tokens(statement);
    statement.clear();
    if (t.empty() || (t[0] != "attribute" && t[0] != "uniform")) continue;
    GlslDeclaration::Kind kind = t[0] == "attribute" ? GlslDeclaration::Kind::Attribute : GlslDeclaration::Kind::Uniform;
    size_t k = 1;
    while (k < t.size() && isQualifier(t[k])) ++k;
    if (k >= t.size()) continue;
    std::string type = t[k++];
    // One or more names, each with an optional [size].
    while (k < t.size()) {
      if (!isWordChar(t[k][0])) {
        ++k;
        continue;
      }
      GlslDeclaration d;
      d.kind = kind;
      d.type = type;
      d.name = t[k++];
      if (k + 2 < t.size() && t[k] == "[" && t[k + 2] == "]") {
        // A size given as a name makes atoi return 0, which is raised to 1.
        d.arraySize = std::max(1, std::atoi(t[k + 1].c_str()));
        k += 3;
      }
      // Skip an initialiser up to the next comma.
      if (k < t.size() && t[k] == "=") {
        // Commas inside parentheses belong to the value: in `a = vec2(1.0, 2.0), b` the first is
        // passed at depth 1 and the second ends the initialiser.
        int parens = 0;
        while (k < t.size() && !(parens == 0 && t[k] == ",")) {
          if (t[k] == "(") ++parens;
          if (t[k] == ")") --parens;
          ++k;
        }
      }
      out.push_back(std::move(d));
      if (k < t.size() && t[k] == ",") ++k;
    }
  }
  return out;
}

}  // namespace platform::gl

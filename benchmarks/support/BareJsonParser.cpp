#include "benchmarks/support/BareJsonParser.h"

#include <simdjson.h>

#include <chrono>

namespace bench {

struct BareJsonParser::State {
  explicit State(const std::string& text) : padded(text) {}
  simdjson::padded_string padded;
  simdjson::dom::parser parser;
};

BareJsonParser::BareJsonParser(const std::string& text) : _state(std::make_unique<State>(text)) {}
BareJsonParser::~BareJsonParser() = default;

double BareJsonParser::parseMs() {
  const auto start = std::chrono::steady_clock::now();
  simdjson::dom::element root;
  const bool parsed = _state->parser.parse(_state->padded).get(root) == simdjson::SUCCESS;
  const auto end = std::chrono::steady_clock::now();
  return parsed ? std::chrono::duration<double, std::milli>(end - start).count() : 0;
}

}  // namespace bench

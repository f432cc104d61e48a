/*
 * Hides simdjson behind State and reruns one DOM parser over one padded text.
 */
#include "benchmarks/support/BareJsonParser.h"

#include <simdjson.h>

namespace bench {

struct BareJsonParser::State {
  explicit State(const std::string& text) : padded(text) {}
  simdjson::padded_string padded;
  simdjson::dom::parser parser;
};

BareJsonParser::BareJsonParser(const std::string& text) : _state(std::make_unique<State>(text)) {}
// Defined here, where State is complete, as unique_ptr needs to delete it.
BareJsonParser::~BareJsonParser() = default;

bool BareJsonParser::parse() {
  simdjson::dom::element root;
  return _state->parser.parse(_state->padded).get(root) == simdjson::SUCCESS;
}

}  // namespace bench

#pragma once
// Bare simdjson parses of a fixed text: the floor of any JSON reading, with
// its parser and padded copy of the text kept between parses. A benchmark
// that times one floor parse beside each of its own iterations sees the
// same phases of a busy machine in both figures, which a floor taken once
// before the loop does not.

#include <memory>
#include <string>

namespace bench {

class BareJsonParser {
 public:
  explicit BareJsonParser(const std::string& text);
  ~BareJsonParser();
  BareJsonParser(const BareJsonParser&) = delete;
  BareJsonParser& operator=(const BareJsonParser&) = delete;

  // One parse into simdjson's document; false when the text does not parse.
  bool parse();

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace bench

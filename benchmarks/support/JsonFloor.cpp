#include "benchmarks/support/JsonFloor.h"

#include <malloc.h>
#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

double bareJsonParseMs(const std::string& text, int repeats) {
  simdjson::dom::parser parser;
  simdjson::padded_string padded(text);
  std::vector<double> ms;
  for (int i = 0; i < std::max(repeats, 1); ++i) {
    const auto start = std::chrono::steady_clock::now();
    simdjson::dom::element root;
    auto error = parser.parse(padded).get(root);
    const auto end = std::chrono::steady_clock::now();
    if (error) return 0;
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

void settleHeap() { malloc_trim(0); }

}  // namespace bench

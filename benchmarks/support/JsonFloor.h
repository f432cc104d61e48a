#pragma once
// The floor of any JSON reading: simdjson's own parse of the same bytes into
// its document, with a parser kept between runs, nothing converted. Taken in
// the same run as the figure it is compared with, so the ratio holds on a
// loaded machine too.

#include <string>

namespace bench {

// Median milliseconds of `repeats` bare parses of `text`.
double bareJsonParseMs(const std::string& text, int repeats = 30);

// Gives the heap's free memory back to the system: benchmarks that run
// after others that left a fragmented heap start from the same footing.
void settleHeap();

}  // namespace bench

#pragma once
// The floor of any JSON reading: simdjson's own parse of the same bytes into
// its document, with a parser kept between runs, nothing converted. Taken in
// the same run as the figure it is compared with, so the ratio holds on a
// loaded machine too. Also the chart those figures read.

#include <string>
#include <vector>

namespace bench {

// Median milliseconds of `repeats` bare parses of `text`.
double bareJsonParseMs(const std::string& text, int repeats = 30);

// Median milliseconds of `repeats` parses of `text` into values and the
// freeing of the tree: what a chart load costs before the game's own work.
double valueParseMs(const std::string& text, int repeats = 15);

// A chart of about 1 MB: 32,000 notes of three numbers in 2,000 sections of
// eight fields, the shape of a long song's chart.
const std::string& megabyteChart();

// The median of `values` (0 for none).
double medianOf(std::vector<double> values);

// Gives the heap's free memory back to the system and puts the node pool's
// free lists of dynamic values (arrays, records) in address order:
// benchmarks that run after others that left a fragmented heap, or a pool
// whose lists jump about its slabs, start from the footing of a fresh
// process. The pool keeps its slabs: the most any earlier benchmark kept
// alive at once, reused from then on.
void settleHeap();

}  // namespace bench

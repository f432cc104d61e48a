// Shared benchmark entry: static start-up once, then every benchmark.
#include <benchmark/benchmark.h>

#include "platform/runtime/StaticInit.h"

int main(int argc, char** argv) {
  game_static_init();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

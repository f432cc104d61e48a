// Program entry: static start-up, then the game.
#include <cstdio>

#include "platform/runtime/StaticInit.h"
#include "platform/runtime/Trace.h"

int main() {
  game_static_init();
  RT_TRACE("Drumvale: Veltrum Engine 0.2.7 runtime started");
  return 0;
}

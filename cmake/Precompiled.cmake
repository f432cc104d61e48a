# Precompiled headers (DV_PCH, on in the test build): nearly every unit
# includes the runtime's reflection headers, which alone pull in most of
# the standard library, and the engine's core classes; each library parses
# them once instead of once per unit. Only headers that change seldom go
# in, since a change to one rebuilds the whole library. The release build
# stays without, so a file that forgets an include still fails there.
option(DV_PCH "Precompile the standard and core headers of each library" OFF)

set(DV_PCH_PLATFORM
  <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdlib> <cstring> <functional>
  <map> <memory> <optional> <string> <string_view> <unordered_map> <utility> <vector>
  "${CMAKE_SOURCE_DIR}/platform/runtime/Object.h"
  "${CMAKE_SOURCE_DIR}/platform/runtime/Ref.h"
  "${CMAKE_SOURCE_DIR}/platform/runtime/Callable.h"
  "${CMAKE_SOURCE_DIR}/platform/runtime/ClassBuilder.h"
  "${CMAKE_SOURCE_DIR}/platform/runtime/Reflection.h"
  "${CMAKE_SOURCE_DIR}/platform/runtime/Value.h"
  "${CMAKE_SOURCE_DIR}/platform/runtime/Error.h"
  "${CMAKE_SOURCE_DIR}/platform/runtime/Trace.h")
set(DV_PCH_ENGINE ${DV_PCH_PLATFORM}
  "${CMAKE_SOURCE_DIR}/platform/display/BitmapData.h"
  "${CMAKE_SOURCE_DIR}/engine/core/FlxG.h"
  "${CMAKE_SOURCE_DIR}/engine/core/FlxGame.h"
  "${CMAKE_SOURCE_DIR}/engine/core/FlxSprite.h"
  "${CMAKE_SOURCE_DIR}/engine/graphics/FlxCamera.h"
  "${CMAKE_SOURCE_DIR}/engine/text/FlxText.h"
  "${CMAKE_SOURCE_DIR}/engine/system/frontEnds/SoundFrontEnd.h")

# dv_precompiled_headers(target PLATFORM|ENGINE [TESTS]): TESTS adds GoogleTest.
# The test programs of one set share the first one's precompiled header:
# they are compiled with the same flags, and a header of the engine and
# GoogleTest costs as much to precompile as a batch of tests.
function(dv_precompiled_headers target set)
  if(NOT DV_PCH)
    return()
  endif()
  set(headers ${DV_PCH_${set}})
  if("TESTS" IN_LIST ARGN)
    get_property(donor GLOBAL PROPERTY dv_pch_tests_${set})
    if(donor)
      target_precompile_headers(${target} REUSE_FROM ${donor})
      return()
    endif()
    set_property(GLOBAL PROPERTY dv_pch_tests_${set} ${target})
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

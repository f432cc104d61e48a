# Every file compiles on its own. The test build compiles most sources in
# batches (DV_UNITY) and with precompiled headers (DV_PCH), where a file that
# uses a name without including its header still compiles when an earlier
# file of its batch, or the precompiled header, declared it. It then breaks
# as soon as a new file shifts the batches, and in every build without them
# (the game's own, a plain configure of the tests). The libraries' files are
# compiled one by one in the game's own build, which uses neither; the test
# programs' files are built only here. So each test program (and any target
# that asks) gets a shadow, <target>_alone, built with it: only the
# compiler's front end runs over each of the target's files on its own,
# with the target's own flags, no batches and no precompiled header. The
# objects it leaves are empty; the build tool checks a file again only when
# it or a header it includes changes, and the compiler cache keeps each
# result for the next clean build. A file that has to be checked costs about two seconds of one core.
option(DV_COMPILES_ALONE "Check that every batched file also compiles on its own" ON)

get_filename_component(DV_FRONT_END_ONLY ${CMAKE_CURRENT_LIST_DIR}/../tools/front-end-only.sh ABSOLUTE)

# dv_compiles_alone(target): called for each test program (tests/ does
# it). The shadow is made once the target's folder has been read, so
# sources and flags added to the target later are in it too.
function(dv_compiles_alone target)
  if(DV_COMPILES_ALONE AND (DV_UNITY OR DV_PCH))
    cmake_language(EVAL CODE "cmake_language(DEFER CALL dv_compiles_alone_shadow [[${target}]])")
  endif()
endfunction()

function(dv_compiles_alone_shadow target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.(cc|cpp|cxx)$")
  get_target_property(pch ${target} PRECOMPILE_HEADERS)
  get_target_property(pch_from ${target} PRECOMPILE_HEADERS_REUSE_FROM)
  get_target_property(unity ${target} UNITY_BUILD)
  set(precompiled OFF)
  if(pch OR pch_from)
    set(precompiled ON)
  endif()
  # Without a precompiled header, a file kept out of the batches, or the
  # only file of its target, is already compiled on its own.
  set(checked "")
  foreach(source IN LISTS sources)
    get_source_file_property(apart ${source} SKIP_UNITY_BUILD_INCLUSION)
    if(precompiled OR (unity AND NOT apart))
      list(APPEND checked ${source})
    endif()
  endforeach()
  list(LENGTH checked count)
  if(count EQUAL 0 OR (count EQUAL 1 AND NOT precompiled))
    return()
  endif()

  set(shadow ${target}_alone)
  add_library(${shadow} OBJECT ${checked})
  # The target's own flags replace what the folder gave the shadow (the
  # target has those already).
  foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FEATURES)
    get_target_property(value ${target} ${property})
    if(NOT value)
      set(value "")
    endif()
    set_target_properties(${shadow} PROPERTIES ${property} "${value}")
  endforeach()
  # The libraries it links bring their include folders and definitions.
  get_target_property(libraries ${target} LINK_LIBRARIES)
  if(libraries)
    target_link_libraries(${shadow} PRIVATE ${libraries})
  endif()
  target_compile_options(${shadow} PRIVATE -fsyntax-only)
  set(launcher sh ${DV_FRONT_END_ONLY})
  get_target_property(cache ${target} CXX_COMPILER_LAUNCHER)
  if(cache)
    # A definition that names a folder of this tree (the generated content,
    # the generator) differs from clone to clone, so the cache would check
    # those files again in every clean clone. Its text is a string literal
    # that cannot change whether a file compiles: the cache's key leaves it
    # out (when the cache falls back to the preprocessed text, that still
    # holds it).
    get_target_property(definitions ${target} COMPILE_DEFINITIONS)
    set(ignored "")
    foreach(definition IN LISTS definitions)
      if(definition MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=(.*)$")
        set(name ${CMAKE_MATCH_1})
        set(value "${CMAKE_MATCH_2}")
        string(FIND "${value}" "${CMAKE_SOURCE_DIR}" in_tree)
        string(FIND "${value}" "${CMAKE_BINARY_DIR}" in_build)
        if(NOT in_tree EQUAL -1 OR NOT in_build EQUAL -1 OR value MATCHES "\\$<TARGET_FILE")
          list(APPEND ignored "-D${name}=*")
        endif()
      endif()
    endforeach()
    if(ignored)
      list(JOIN ignored " " ignored)
      list(APPEND launcher ${CMAKE_COMMAND} -E env "CCACHE_IGNOREOPTIONS=${ignored}")
    endif()
    list(APPEND launcher ${cache})
  endif()
  set_target_properties(${shadow} PROPERTIES UNITY_BUILD OFF CXX_COMPILER_LAUNCHER "${launcher}")
endfunction()

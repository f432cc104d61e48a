# Every library gets one generated start-up function, <lib>_static_init(),
# that registers each class declared with RT_REFLECT in the library's sources
# and then runs its RT_STATIC_INIT steps. `lower` names the layer below, whose
# pass runs first.
function(dv_static_init target lib lower)
  get_target_property(sources ${target} SOURCES)
  if(NOT sources)
    set(sources "")
  endif()
  set(list_file ${CMAKE_BINARY_DIR}/gen/${lib}_sources.txt)
  set(out ${CMAKE_BINARY_DIR}/gen/${lib}_static_init.cpp)
  set(stamp ${CMAKE_BINARY_DIR}/gen/${lib}_static_init.stamp)
  string(REPLACE ";" "\n" lines "${sources}")
  file(WRITE ${list_file}.in "${lines}\n")
  configure_file(${list_file}.in ${list_file} COPYONLY)
  add_custom_command(
    OUTPUT ${stamp}
    BYPRODUCTS ${out}
    COMMAND ${CMAKE_COMMAND} -DLIB=${lib} -DLOWER=${lower} -DROOT=${CMAKE_SOURCE_DIR}
            -DSOURCES_FILE=${list_file} -DOUT=${out} -DSTAMP=${stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/GenStaticInit.cmake
    DEPENDS ${sources} ${list_file} ${CMAKE_SOURCE_DIR}/cmake/GenStaticInit.cmake
    COMMENT "Collecting ${lib} classes"
    VERBATIM)
  add_custom_target(${lib}_static_init_gen DEPENDS ${stamp})
  add_dependencies(${target} ${lib}_static_init_gen)
  target_sources(${target} PRIVATE ${out})
endfunction()

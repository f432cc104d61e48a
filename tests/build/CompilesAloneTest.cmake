# Builds the fixture in compiles-alone/ (cmake -DDV_SOURCE_DIR=... -DWORK=...
# -P): its batch must build, and the check of each file on its own must fail
# on the one file that leans on its batch, naming it.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/compiles-alone -B ${WORK} -G Ninja
                        -DDV_SOURCE_DIR=${DV_SOURCE_DIR}
                RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the fixture does not configure:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --target batched
                RESULT_VARIABLE batched OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT batched EQUAL 0)
  message(FATAL_ERROR "the fixture's batch should compile:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} -- -k 0
                RESULT_VARIABLE checked OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(checked EQUAL 0)
  message(FATAL_ERROR "the check passed a file that compiles only in its batch:\n${out}")
endif()
if(NOT out MATCHES "FAILED: [^\n]*batched_alone[^\n]*Late\\.cpp" OR out MATCHES "FAILED: [^\n]*Early\\.cpp")
  message(FATAL_ERROR "the check should fail on Late.cpp alone:\n${out}")
endif()
message(STATUS "the batch compiles, and the check names Late.cpp")

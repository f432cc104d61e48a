# System libraries, all from Debian packages (tools/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
find_package(RapidJSON REQUIRED)
find_package(pugixml REQUIRED)

add_library(dv_rapidjson INTERFACE)
if(TARGET RapidJSON)
  target_link_libraries(dv_rapidjson INTERFACE RapidJSON)
else()
  target_include_directories(dv_rapidjson SYSTEM INTERFACE ${RapidJSON_INCLUDE_DIRS} ${RAPIDJSON_INCLUDE_DIRS})
endif()

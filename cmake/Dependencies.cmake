# System libraries, all from Debian packages (tools/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
# Debian's libsimdjson-dev ships a CMake package (simdjson::simdjson).
find_package(simdjson CONFIG REQUIRED)
find_package(pugixml REQUIRED)

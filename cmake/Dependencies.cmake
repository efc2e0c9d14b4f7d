# All dependencies come from the system's packages (scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Threads REQUIRED)
# Unicode case mapping of the language database's keys (and the text shaper).
find_package(ICU REQUIRED COMPONENTS uc)
# The web client (http and https).
find_package(CURL REQUIRED)
# Line editing and history at the terminal (BSD-licensed).
pkg_check_modules(LIBEDIT REQUIRED IMPORTED_TARGET libedit)
# The local web server of `overmatch serve` (and the tests' HTTP clients).
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
if(OVERMATCH_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(OVERMATCH_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

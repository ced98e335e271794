# Third-party libraries, all from Debian packages installed by tools/setup.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(TEXTSHAPING REQUIRED IMPORTED_TARGET harfbuzz fribidi freetype2 fontconfig)
# Locale data of the game's cultures: month names, calendars, time patterns and casing rules.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)

# cpp-httplib serves the local development server and the loopback test servers.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# SQLite keeps the local servers' accounts and saves across restarts.
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
add_library(kor5_httplib INTERFACE)
target_link_libraries(kor5_httplib INTERFACE PkgConfig::HTTPLIB OpenSSL::SSL OpenSSL::Crypto Threads::Threads)

if(KOR5_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(KOR5_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

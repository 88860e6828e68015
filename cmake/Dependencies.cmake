# Every library the game builds against, found once and offered as an imported target named
# robocity::NAME, so a module links what it needs and never names an include folder:
#   robocity::sdl2 robocity::sdl2_mixer robocity::gl robocity::bullet robocity::sqlite
#   robocity::json robocity::stb robocity::threads
# and, when tests or benchmarks are built, robocity::gtest_main robocity::benchmark.
# A cross build (cmake/aarch64-linux-gnu.cmake) finds the target's libraries through the same
# calls: its toolchain file points pkg-config and the package search at the target's folders. A
# phone build (the Android NDK's toolchain) builds them from the source folders it is given.

# NAME TARGET...: robocity::NAME stands for the targets after it.
function(robocity_dependency name)
  add_library(robocity::${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(robocity::${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

# robocity::bullet as the three libraries the game links (BulletDynamics, BulletCollision,
# LinearMath), built from the source folder ROBOCITY_BULLET_SOURCE at -O2 as Debian builds them,
# and like all the game's code without fused multiply-adds (-ffp-contract=off, above). Debian's
# arm64 library fuses about 9,000 of them, so the car's contacts there rounded otherwise than on
# x86-64: the arm64 build compiles Debian's own source instead (scripts/setup arm64 fetches it).
# Debian's Bullet CMakeLists.txt redefines add_library, target_link_libraries and install for every
# folder configured after it, so its folder is configured last (robocity_configure_bullet_source,
# called at the end of the top CMakeLists.txt), once the game's folders are done.
function(robocity_bullet_from_source)
  robocity_dependency(bullet BulletDynamics BulletCollision LinearMath)
  set_target_properties(robocity::bullet PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${ROBOCITY_BULLET_SOURCE}/src)
  set_property(GLOBAL PROPERTY ROBOCITY_BULLET_FROM_SOURCE ON)
endfunction()
function(robocity_configure_bullet_source)
  get_property(from_source GLOBAL PROPERTY ROBOCITY_BULLET_FROM_SOURCE)
  if(NOT from_source)
    return()
  endif()
  foreach(part BULLET2_DEMOS CPU_DEMOS OPENGL3_DEMOS UNIT_TESTS EXTRAS BULLET3)
    set(BUILD_${part} OFF CACHE BOOL "The game builds Bullet's libraries alone")
  endforeach()
  set(INSTALL_LIBS OFF CACHE BOOL "Bullet's libraries are linked into the game, never installed")
  # Bullet in its own language mode, as Debian compiles it, not the game's C++20.
  unset(CMAKE_CXX_STANDARD)
  unset(CMAKE_CXX_EXTENSIONS)
  set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
  set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
  add_subdirectory(${ROBOCITY_BULLET_SOURCE} ${CMAKE_BINARY_DIR}/deps/bullet EXCLUDE_FROM_ALL)
endfunction()

if(ANDROID)
  # A phone has no system packages: each library is built from its source folder, named by a
  # setting (android/app/build.gradle passes the ones under android/deps/, the README lists them).
  foreach(source SDL SDL_MIXER BULLET SQLITE JSON STB)
    set(ROBOCITY_${source}_SOURCE "" CACHE PATH "The source folder of ${source} for the phone build")
    if(NOT IS_DIRECTORY "${ROBOCITY_${source}_SOURCE}")
      message(FATAL_ERROR "ROBOCITY_${source}_SOURCE names no folder: '${ROBOCITY_${source}_SOURCE}'")
    endif()
  endforeach()
  add_subdirectory(${ROBOCITY_SDL_SOURCE} ${CMAKE_BINARY_DIR}/deps/sdl EXCLUDE_FROM_ALL)
  add_subdirectory(${ROBOCITY_SDL_MIXER_SOURCE} ${CMAKE_BINARY_DIR}/deps/sdl_mixer EXCLUDE_FROM_ALL)
  # SQLite's amalgamation: one source file and its header.
  add_library(robocity_sqlite3 STATIC ${ROBOCITY_SQLITE_SOURCE}/sqlite3.c)
  target_include_directories(robocity_sqlite3 SYSTEM PUBLIC ${ROBOCITY_SQLITE_SOURCE})
  find_library(ROBOCITY_GLES3_LIBRARY GLESv3 REQUIRED)
  find_library(ROBOCITY_LOG_LIBRARY log REQUIRED)
  robocity_dependency(sdl2 SDL2::SDL2 ${ROBOCITY_LOG_LIBRARY})
  robocity_dependency(sdl2_mixer SDL2_mixer::SDL2_mixer)
  robocity_dependency(gl ${ROBOCITY_GLES3_LIBRARY})
  robocity_bullet_from_source()
  robocity_dependency(sqlite robocity_sqlite3)
  add_library(robocity::json INTERFACE IMPORTED GLOBAL)
  set_target_properties(robocity::json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${ROBOCITY_JSON_SOURCE}/single_include)
  set(ROBOCITY_STB_INCLUDE_DIR ${ROBOCITY_STB_SOURCE})
  add_compile_definitions(ROBOCITY_GLES)
  find_package(Threads REQUIRED)
else()
  find_package(PkgConfig REQUIRED)
  find_package(nlohmann_json 3 REQUIRED)
  find_package(SQLite3 REQUIRED)
  find_package(Threads REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET GLOBAL sdl2)
  pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET GLOBAL SDL2_mixer)
  # gles: the renderer and the window on <GLES3/gl3.h> and libGLESv2 alone, as on phones; the
  # desktop GL build reaches GL through epoxy's loader. Either is robocity::gl.
  option(ROBOCITY_GLES "Draw through GLES 3.0 and libGLESv2, without the GL loader" OFF)
  if(ROBOCITY_GLES)
    pkg_check_modules(GL REQUIRED IMPORTED_TARGET GLOBAL glesv2)
    add_compile_definitions(ROBOCITY_GLES)
  else()
    pkg_check_modules(GL REQUIRED IMPORTED_TARGET GLOBAL epoxy)
  endif()
  # The single-header image reader and writer (Debian's libstb-dev): headers only.
  find_path(ROBOCITY_STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)

  robocity_dependency(sdl2 PkgConfig::SDL2)
  robocity_dependency(sdl2_mixer PkgConfig::SDL2_MIXER)
  robocity_dependency(gl PkgConfig::GL)
  set(ROBOCITY_BULLET_SOURCE "" CACHE PATH "Bullet's source folder, built in place of the system's library")
  if(ROBOCITY_BULLET_SOURCE STREQUAL "")
    pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET GLOBAL bullet)
    robocity_dependency(bullet PkgConfig::BULLET)
  elseif(EXISTS ${ROBOCITY_BULLET_SOURCE}/src/btBulletDynamicsCommon.h)
    robocity_bullet_from_source()
  else()
    message(FATAL_ERROR "ROBOCITY_BULLET_SOURCE names no Bullet source folder: '${ROBOCITY_BULLET_SOURCE}' "
                        "(the arm64 build's comes from scripts/setup arm64)")
  endif()
  robocity_dependency(sqlite SQLite::SQLite3)
  robocity_dependency(json nlohmann_json::nlohmann_json)
endif()
robocity_dependency(threads Threads::Threads)
# An imported target's include folders are system ones: the libraries' warnings are not the game's.
add_library(robocity::stb INTERFACE IMPORTED GLOBAL)
set_target_properties(robocity::stb PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${ROBOCITY_STB_INCLUDE_DIR})

# Debian's GoogleTest library is built against libstdc++, whose strings libc++ cannot pass; a
# libc++ build compiles GoogleTest from the sources Debian ships beside it.
include(CheckCXXSymbolExists)
check_cxx_symbol_exists(_LIBCPP_VERSION version ROBOCITY_LIBCXX)
if(ROBOCITY_TESTS AND ROBOCITY_LIBCXX)
  find_path(ROBOCITY_GOOGLETEST_SOURCE_DIR CMakeLists.txt PATHS /usr/src/googletest NO_DEFAULT_PATH
            REQUIRED)
  set(INSTALL_GTEST OFF CACHE BOOL "GoogleTest is built for the tests only, never installed")
  add_subdirectory(${ROBOCITY_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  robocity_dependency(gtest_main gtest_main)
elseif(ROBOCITY_TESTS)
  find_package(GTest REQUIRED)
  robocity_dependency(gtest_main GTest::gtest_main)
endif()
if(ROBOCITY_BENCH)
  find_package(benchmark REQUIRED)
  robocity_dependency(benchmark benchmark::benchmark)
endif()

# The interface fonts are content like any other (no system font is ever read): scripts/setup
# copies Debian's into content/fonts, which git does not keep.
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/content/fonts/${font})
    message(FATAL_ERROR "content/fonts/${font} is missing: run scripts/copy-fonts (scripts/setup does)")
  endif()
endforeach()

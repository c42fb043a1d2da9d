# The native part of the Android package, included by the top-level CMakeLists.txt when the
# NDK toolchain is in use (Gradle's externalNativeBuild). It builds the game as
# libsilkstrike.so, which SDL's Java activity loads after libSDL2.so and libSDL2_mixer.so and
# enters through SDL_main. The libraries come from source trees given as cache variables
# (app/build.gradle passes them from gradle.properties); nothing is downloaded.
#
# Differences from the desktop build: no tests, benchmarks or content tools; no paths of the
# build machine compiled in (content is read from the package's assets through SDL's file API;
# the sound set is rendered by a host build first, see README.md).

foreach(dir SILK_SDL2_SOURCE_DIR SILK_SDL2_MIXER_SOURCE_DIR SILK_BULLET_SOURCE_DIR
            SILK_SQLITE_SOURCE_DIR SILK_JSON_SOURCE_DIR SILK_STB_PARENT_DIR)
    if(NOT IS_DIRECTORY "${${dir}}")
        message(FATAL_ERROR "${dir} must name a source folder (got '${${dir}}'): see android/README.md")
    endif()
endforeach()

# SDL2 and SDL2_mixer as shared libraries, the way SDL's activity loads them.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${SILK_SDL2_SOURCE_DIR} ${CMAKE_BINARY_DIR}/SDL2)
# The game plays WAV clips only.
foreach(codec SDL2MIXER_OPUS SDL2MIXER_FLAC SDL2MIXER_MOD SDL2MIXER_MIDI SDL2MIXER_MP3
              SDL2MIXER_VORBIS SDL2MIXER_WAVPACK SDL2MIXER_SAMPLES)
    set(${codec} OFF CACHE BOOL "" FORCE)
endforeach()
add_subdirectory(${SILK_SDL2_MIXER_SOURCE_DIR} ${CMAKE_BINARY_DIR}/SDL2_mixer)

# Bullet: the three libraries the engine uses, static, without its demos and tests.
foreach(off BUILD_BULLET2_DEMOS BUILD_CPU_DEMOS BUILD_OPENGL3_DEMOS BUILD_EXTRAS BUILD_UNIT_TESTS
            BUILD_PYBULLET BUILD_BULLET3 INSTALL_LIBS USE_GRAPHICAL_BENCHMARK)
    set(${off} OFF CACHE BOOL "" FORCE)
endforeach()
set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)
add_subdirectory(${SILK_BULLET_SOURCE_DIR} ${CMAKE_BINARY_DIR}/bullet EXCLUDE_FROM_ALL)
set(SILK_BULLET_LIBRARIES BulletDynamics BulletCollision LinearMath)

# SQLite from its amalgamation (sqlite3.c, sqlite3.h).
add_library(silk_sqlite3 STATIC ${SILK_SQLITE_SOURCE_DIR}/sqlite3.c)
target_include_directories(silk_sqlite3 PUBLIC ${SILK_SQLITE_SOURCE_DIR})
target_compile_definitions(silk_sqlite3 PRIVATE SQLITE_OMIT_LOAD_EXTENSION SQLITE_THREADSAFE=1)

add_subdirectory(${SILK_JSON_SOURCE_DIR} ${CMAKE_BINARY_DIR}/nlohmann_json EXCLUDE_FROM_ALL)

file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
add_library(platform STATIC ${PLATFORM_SOURCES})
target_include_directories(platform PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_include_directories(platform SYSTEM PRIVATE ${SILK_BULLET_SOURCE_DIR}/src
                                                   ${SILK_STB_PARENT_DIR})
target_link_libraries(platform
    PUBLIC nlohmann_json::nlohmann_json
    PRIVATE SDL2::SDL2 SDL2_mixer::SDL2_mixer silk_sqlite3 ${SILK_BULLET_LIBRARIES}
            GLESv3 EGL android log)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/helpers/*.cpp ${CMAKE_SOURCE_DIR}/src/movement/*.cpp
    ${CMAKE_SOURCE_DIR}/src/managers/*.cpp ${CMAKE_SOURCE_DIR}/src/player/*.cpp
    ${CMAKE_SOURCE_DIR}/src/enemies/*.cpp ${CMAKE_SOURCE_DIR}/src/powers/*.cpp
    ${CMAKE_SOURCE_DIR}/src/props/*.cpp ${CMAKE_SOURCE_DIR}/src/bosses/*.cpp
    ${CMAKE_SOURCE_DIR}/src/economy/*.cpp ${CMAKE_SOURCE_DIR}/src/skins/*.cpp
    ${CMAKE_SOURCE_DIR}/src/persistence/*.cpp ${CMAKE_SOURCE_DIR}/src/ui/*.cpp
    ${CMAKE_SOURCE_DIR}/src/ads/*.cpp ${CMAKE_SOURCE_DIR}/src/scripting/*.cpp
    ${CMAKE_SOURCE_DIR}/src/devtools/*.cpp)
add_library(game STATIC ${GAME_SOURCES})
target_include_directories(game PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(game PUBLIC nlohmann_json::nlohmann_json)

file(GLOB_RECURSE APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
add_library(silkstrike SHARED ${APP_SOURCES})
target_include_directories(silkstrike PRIVATE ${CMAKE_SOURCE_DIR}/src)
# SDL's activity calls SDL_main in the last library it loads. SDL_main.h, forced in ahead of
# main.cpp, renames main() and gives it C linkage, so the shell itself stays free of SDL.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/app/main.cpp PROPERTIES
    COMPILE_OPTIONS "-include;SDL_main.h")
target_link_libraries(silkstrike PRIVATE SDL2::SDL2 $<LINK_LIBRARY:WHOLE_ARCHIVE,game,platform>)

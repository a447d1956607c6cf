# The game in a web page, built with Emscripten (the preset "web"): our own
# macrogame.html with its scripts (the world's zip files, the switch
# of worlds), macrogame.js with macrogame.wasm, and
# macrogame.data, the demo world the page unpacks into its in-memory file
# system. The 8x8 font
# and the demo world are written by the native tools, built first in
# host/ of this build directory with the machine's own compiler.
include(ExternalProject)

set(MACROGAME_HOST_CXX c++ CACHE STRING "The native compiler of the tools that write the font and the world")
set(MACROGAME_FONT /usr/share/consolefonts/FullCyrSlav-VGA8.psf.gz CACHE FILEPATH "8x8 PSF font")
set(HOST_DIR ${CMAKE_BINARY_DIR}/host)
ExternalProject_Add(host_tools
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${HOST_DIR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${MACROGAME_HOST_CXX} -DMACROGAME_BUILD_TESTS=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${HOST_DIR} --target fontgen makeworld
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${HOST_DIR}/fontgen ${HOST_DIR}/makeworld)

set(FONT_INC ${CMAKE_BINARY_DIR}/generated/font8x8.inc)
add_custom_command(
  OUTPUT ${FONT_INC}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${HOST_DIR}/fontgen ${MACROGAME_FONT} ${FONT_INC}
  DEPENDS host_tools ${MACROGAME_FONT}
  COMMENT "Converting the 8x8 console font to code page 866")

# The world is written anew into an empty directory whenever the world
# maker changes, so that the data file holds nothing else.
set(WORLD_DIR ${CMAKE_BINARY_DIR}/world)
set(WORLD_STAMP ${CMAKE_BINARY_DIR}/world.stamp)
add_custom_command(
  OUTPUT ${WORLD_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${WORLD_DIR}
  COMMAND ${HOST_DIR}/makeworld ${WORLD_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${WORLD_STAMP}
  DEPENDS host_tools ${HOST_DIR}/makeworld
  COMMENT "Writing the demo world of the page")
add_custom_target(web_world DEPENDS ${WORLD_STAMP})

include(${CMAKE_SOURCE_DIR}/cmake/rooms.cmake)
set(WEB_SOURCES ${SYSTEM_SOURCES})
# Not in the page: the window's backend with its X error handler, and the
# host's own files (platform/files/host_files.cpp, Linux's renameat2); the
# desktop's command line and its files: the version, the window's icon and
# screenshots, the user's world.
list(REMOVE_ITEM WEB_SOURCES
  ${CMAKE_SOURCE_DIR}/shell/main.cpp
  ${CMAKE_SOURCE_DIR}/platform/backends/sdl_backend.cpp
  ${CMAKE_SOURCE_DIR}/platform/keys/sdl_keys.cpp
  ${CMAKE_SOURCE_DIR}/platform/backends/x_errors.cpp
  ${CMAKE_SOURCE_DIR}/platform/files/host_files.cpp
  ${CMAKE_SOURCE_DIR}/shell/version.cpp
  ${CMAKE_SOURCE_DIR}/shell/window_icon.cpp
  ${CMAKE_SOURCE_DIR}/shell/world_choice.cpp
  ${CMAKE_SOURCE_DIR}/platform/backends/png_writer.cpp
  ${CMAKE_SOURCE_DIR}/platform/backends/screen_capture.cpp
  ${CMAKE_SOURCE_DIR}/platform/files/user_dirs.cpp
  ${CMAKE_SOURCE_DIR}/platform/files/directory_copy.cpp)
add_executable(macrogame ${WEB_SOURCES} ${CMAKE_SOURCE_DIR}/web/libc_compat.cpp ${FONT_INC})
target_include_directories(macrogame PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
target_compile_options(macrogame PRIVATE -include ${CMAKE_SOURCE_DIR}/web/libcxx_compat.h)
add_dependencies(macrogame web_world)
# Asyncify lets the program's waits for a key stay the loops they are: the
# stack sleeps while the browser runs.
target_link_options(macrogame PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=['FS']"
  -lidbfs.js --preload-file ${WORLD_DIR}@/demo)
# Emscripten's own tools run on Node.js with Debian's Node modules (acorn),
# which a Node.js from elsewhere does not look for.
set(MACROGAME_NODE_PATH /usr/share/nodejs CACHE PATH "Debian's Node.js modules, for Emscripten's tools")
set_target_properties(macrogame PROPERTIES
  LINK_DEPENDS ${WORLD_STAMP}
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${MACROGAME_NODE_PATH}")

configure_file(${CMAKE_SOURCE_DIR}/web/macrogame.html ${CMAKE_BINARY_DIR}/macrogame.html COPYONLY)
foreach(script inflate_raw.js world_zip.js page_worlds.js screen_keys.js)
  configure_file(${CMAKE_SOURCE_DIR}/web/${script} ${CMAKE_BINARY_DIR}/${script} COPYONLY)
endforeach()

# The help the page's button opens: the guides of docs/ as one HTML page.
find_program(CMARK_GFM cmark-gfm REQUIRED)
set(HELP_SOURCES ${CMAKE_SOURCE_DIR}/web/help.html ${CMAKE_SOURCE_DIR}/web/make_help.cmake
    ${CMAKE_SOURCE_DIR}/docs/how-to-play.md ${CMAKE_SOURCE_DIR}/docs/how-to-play.ru.md)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/help.html
  COMMAND ${CMAKE_COMMAND} -DCMARK=${CMARK_GFM} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -DOUTPUT=${CMAKE_BINARY_DIR}/help.html -P ${CMAKE_SOURCE_DIR}/web/make_help.cmake
  DEPENDS ${HELP_SOURCES}
  COMMENT "Writing the page's help from the guides")
add_custom_target(web_help ALL DEPENDS ${CMAKE_BINARY_DIR}/help.html)

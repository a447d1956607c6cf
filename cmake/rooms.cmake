# The system's rooms, floor by floor from the machine up: the top of
# platform/ (the process, the console, the backend interface) with its
# four rooms, then the data files and the screens' parts, the model and
# the screens, play mode, the start and the shell. Each room's sources
# are its own folder's; SYSTEM_SOURCES holds them all, and the window's
# program and the page take them, each without the other's backend.
# tools/check-platform-boundary.sh reads this list: a room it does not name
# goes unbuilt and fails the check.
set(SYSTEM_ROOMS
  platform platform/graphics platform/keys platform/files platform/backends
  data ui model reports graphs policy play start shell)
set(SYSTEM_SOURCES)
foreach(room IN LISTS SYSTEM_ROOMS)
  file(GLOB room_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${room}/*.cpp)
  list(APPEND SYSTEM_SOURCES ${room_sources})
endforeach()

# The system's rooms, each with its own source list, floor by floor from
# the machine up: the top of platform/ (the process, the console, the
# backend interface) with its four rooms, then the data files, the model,
# the screens and the shell. ROOM_SOURCES_<room> holds a room's sources
# (ROOM_SOURCES_platform/graphics, ...); SYSTEM_SOURCES holds them all.
# The window's program and the page take SYSTEM_SOURCES, each without the
# other's backend.
set(SYSTEM_ROOMS
  platform platform/graphics platform/keys platform/files platform/backends
  data model ui reports graphs policy play start shell)
set(SYSTEM_SOURCES)
foreach(room IN LISTS SYSTEM_ROOMS)
  file(GLOB ROOM_SOURCES_${room} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${room}/*.cpp)
  list(APPEND SYSTEM_SOURCES ${ROOM_SOURCES_${room}})
endforeach()

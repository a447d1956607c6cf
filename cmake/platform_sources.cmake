# The platform's sources, room by room: the process, the console and what
# every room shares at the top of platform/, then the raster, the keys, the
# files and the backends, each a folder with one header at its door.
set(PLATFORM_SOURCE_GLOBS platform/*.cpp platform/graphics/*.cpp platform/keys/*.cpp
    platform/files/*.cpp platform/backends/*.cpp)

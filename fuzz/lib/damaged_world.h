// A world with some of its files damaged, removed or replaced by what is
// no file, as fuzz bytes describe it.
#pragma once

#include "fuzz/lib/fuzz_world.h"

// Any number of damaged files, each a selector byte and the file's bytes up
// to the next marker. The selector's low five bits pick a file of the world
// in name order, its top three what takes the file's place: 4 nothing (the
// file is removed), 1 a directory, 2 a named pipe, 3 a symbolic link to a
// missing name outside the world, anything else the bytes.
WorldFiles DamagedWorld(WorldFiles world, FuzzBytes damage);

// "macrogame-data check": what the program would stop on or show wrongly
// in a world, found by reading every file it reads.
#pragma once

#include <string>
#include <vector>

// One line per fault, in code page 866: the file as the program names it
// (PRS1\Graphs.prz), the record (counted from 1) and the field where there
// is one, then what is wrong and what the program does with it. Empty for
// a sound world. The world must be the file layer's current directory
// (EnterWorld).
std::vector<std::string> CheckWorld();

// macrogame-data COMMAND WORLD ...: the game's data out to CSV files, and a
// check of a world's files (see tools/data_tool/data_tool.h).
#include <iostream>
#include <string>
#include <vector>

#include "tools/data_tool/data_tool.h"

int main(int argc, char** argv) { return RunDataTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr); }

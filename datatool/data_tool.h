// macrogame-data: the command line of the data tool, its commands and
// their help.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs the command in args (the words after the program's name), printing
// to out and err; the exit code: 0 done and nothing found, 1 something
// found or left out, 2 a usage error or a world that cannot be read.
int RunDataTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

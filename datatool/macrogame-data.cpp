// macrogame-data COMMAND WORLD ...: the game's data out to CSV files, and a
// check of a world's files (see datatool/data_tool.h). The program's
// own options, --version and the help's lines about it, are answered here.
#include <iostream>
#include <string>
#include <vector>

#include "datatool/data_tool.h"
#include "shell/version.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::string only = args.size() == 1 ? args[0] : "";
  if (only == "--version") {
    std::cout << VersionText("macrogame-data");
    return 0;
  }
  const int status = RunDataTool(args, std::cout, std::cerr);
  if (only == "--help")
    std::cout << "\nOptions:\n"
                 "  --help     print this help and exit\n"
                 "  --version  print the version and exit\n";
  return status;
}

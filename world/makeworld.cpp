// macrogame-makeworld DIR: writes the demo world, everything the program
// reads from its current directory, into DIR.
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "shell/version.h"
#include "world/world_writer.h"

namespace {
constexpr std::string_view kHelp =
    "Usage: macrogame-makeworld DIR\n"
    "Writes the demo world of macrogame into the directory DIR, made when missing:\n"
    "the graphics driver file, the title and main-menu pictures, the report layout,\n"
    "the player registry, and the files of each player with a directory (history,\n"
    "phase, reports and graphs). The files are the same, byte for byte, on every\n"
    "run; files of those names in DIR are replaced.\n"
    "\n"
    "Options:\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Exit status:\n"
    "  0  the world was written\n"
    "  1  a file could not be written\n"
    "  2  a wrong command line\n";
}  // namespace

int main(int argc, char** argv) {
  // argv[1] is read only when there is exactly one argument. Otherwise arg stays empty, matches
  // neither option, and the argument count is reported below.
  const std::string_view arg = argc == 2 ? argv[1] : "";
  if (arg == "--help") {
    std::cout << kHelp;
    return 0;
  }
  if (arg == "--version") {
    std::cout << VersionText("macrogame-makeworld");
    return 0;
  }
  // A leading dash marks an option, so a directory named "-demo" is refused here and has to be
  // given as "./-demo". Both mistakes exit with status 2 before anything is written.
  if (argc != 2 || arg.starts_with("-")) {
    std::cerr << "macrogame-makeworld: " << (argc != 2 ? "give one directory" : "unknown option: " + std::string(arg))
              << " (macrogame-makeworld --help tells more)\n";
    return 2;
  }
  // File errors surface as exceptions from deep inside the writers. They end here as status 1 with
  // the message on stderr, so the success line below appears only after WriteWorld has returned.
  try {
    WriteWorld(argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "macrogame-makeworld: " << e.what() << "\n";
    return 1;
  }
  std::cout << "world written to " << argv[1] << "\n";
  return 0;
}

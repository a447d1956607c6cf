// makeworld DIR: writes the demo world, everything the program reads from
// its current directory, into DIR.
#include <exception>
#include <iostream>

#include "tools/lib/world_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: makeworld DIR\n";
    return 2;
  }
  try {
    WriteWorld(argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "makeworld: " << e.what() << "\n";
    return 1;
  }
  std::cout << "world written to " << argv[1] << "\n";
  return 0;
}

// The world the program runs in: the current directory, the directory of
// --world, or in play mode without a world here the user's own, made from
// the installed demo world on the first start.
#pragma once

#include <string>
#include <vector>

#include "shell/options.h"

struct WorldPlaces {
  std::string userWorld;                // empty without a home directory
  std::vector<std::string> demoWorlds;  // where the demo world may be; the first that is one is taken
};

// $XDG_DATA_HOME/macrogame (default ~/.local/share/macrogame), and the demo
// world of the installation, then of the build, beside the program's file.
WorldPlaces UserWorldPlaces();

struct WorldChoice {
  int exitCode = 0;     // not 0: the program ends with it before it starts
  std::string message;  // UTF-8 lines for the terminal (what was made, or why it ends)
  std::string notice{};  // what was made, for the screen (platform/notices.h)
};

// Makes the chosen world the platform's current directory, making the
// user's world first when it is missing.
WorldChoice EnterWorld(const ProgramOptions& options, const WorldPlaces& places);

// The command line. Without options the program is the front end alone: it
// reads the files the economic model writes and changes none of them.
#pragma once

#include <string>

#include "play/cycle_choice.h"

struct ProgramOptions {
  bool play = false;        // --play: the front end asks the model to move the month
  std::string world{};      // --world DIR: run in DIR as if started there (empty: here)
  bool fullScreen = false;  // --fullscreen: the window on the whole screen
  int scale = 2;            // --scale N: the window N times 640x350 pixels
  CycleChoice cycle{};      // --scenario NAME, --level NAME, --seed N: new cycles in play mode
};

// What the command line asks for besides running.
enum class Request { kRun, kHelp, kVersion };

struct ParsedOptions {
  ProgramOptions options;
  Request request = Request::kRun;
  std::string error;  // empty when the command line was understood
};

inline constexpr int kLargestScale = 8;

// Every argument after the program's name, in any order; a value follows
// its option as the next argument or after "=". The first problem found is
// the error, also beside --help or --version.
ParsedOptions ParseOptions(int argc, const char* const* argv);

// The text of --help, in English, with every option of the table.
std::string HelpText();

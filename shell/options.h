// The command line. Without options the program is the front end alone: it
// reads the files the economic model writes and changes none of them.
#pragma once

#include <string>

struct ProgramOptions {
  bool play = false;  // --play: the front end asks the model to move the month
};

struct ParsedOptions {
  ProgramOptions options;
  std::string error;  // empty when the command line was understood
};

// Every argument after the program's name, in any order.
ParsedOptions ParseOptions(int argc, const char* const* argv);

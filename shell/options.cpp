#include "shell/options.h"

#include <array>
#include <string_view>

namespace {
// One switch of the command line and what it sets.
struct Switch {
  std::string_view name;
  bool ProgramOptions::*flag;
};

constexpr std::array kSwitches = {
    Switch{.name = "--play", .flag = &ProgramOptions::play},
};
}  // namespace

ParsedOptions ParseOptions(int argc, const char* const* argv) {
  ParsedOptions parsed;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    bool known = false;
    for (const Switch& s : kSwitches) {
      if (arg != s.name) continue;
      parsed.options.*s.flag = true;
      known = true;
    }
    if (!known) {
      parsed.error = "unknown option: " + std::string(arg);
      return parsed;
    }
  }
  return parsed;
}

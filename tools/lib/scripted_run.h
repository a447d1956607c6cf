// Runs a procedure of the system on the headless backend with a key script,
// keeping the screens the script asks for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/screen.h"
#include "tools/lib/key_script.h"

struct ScriptedRun {
  std::vector<Screen> shots;  // the shots taken, in order; fewer when the run ended first
  std::vector<std::uint16_t> shotKeys;  // the keys offered at each shot (platform/keys/keyboard.h)
  Screen lastFrame{};         // the screen as last presented
  int framesPresented = 0;
  std::size_t keysTyped = 0;
  int exitCode = 0;
  bool scriptRanOut = false;  // the program waited for a key after the last one
  std::string failure;        // what an unexpected exception said, if one ended the run
  std::string output;         // standard output, UTF-8
  std::string errors;         // standard error, UTF-8
};

ScriptedRun RunScripted(const KeyScript& script, const std::function<void()>& program);

// screenshot [--play] DIR KEYS OUT.png [MORE.png ...]: runs the program (in
// play mode with --play) in the world directory DIR with the key script
// KEYS (see tools/lib/key_script.h) and
// saves screens as PNG files: one name for each "shot" of the script, then
// optionally one more for the last frame of the run. Prints what the
// program wrote to its console and how it ended.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/backends/png_writer.h"
#include "platform/files/files.h"
#include "shell/program.h"
#include "tools/lib/scripted_run.h"

namespace {
int Usage(const std::string& problem) {
  std::cerr << "screenshot: " << problem << "\n"
            << "usage: screenshot [--play] DIR KEYS OUT.png [MORE.png ...]\n"
            << "  one PNG name for each \"shot\" in KEYS, then optionally one for the last frame\n";
  return 2;
}

bool Save(const Screen& screen, const std::string& path, const std::string& what) {
  if (!WritePng(screen, path)) {
    std::cout << "cannot write " << path << "\n";
    return false;
  }
  std::cout << "wrote " << path << " (" << what << ")\n";
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  ProgramOptions options;
  if (argc > 1 && std::string(argv[1]) == "--play") {
    options.play = true;
    --argc;
    ++argv;
  }
  if (argc < 4) return Usage("too few arguments");
  KeyScript script;
  try {
    script = ParseKeyScript(argv[2]);
  } catch (const std::exception& e) {
    return Usage(e.what());
  }
  const std::vector<std::string> names(argv + 3, argv + argc);
  if (names.size() < script.shots.size()) return Usage("fewer PNG names than shots in the key script");
  if (names.size() > script.shots.size() + 1) return Usage("more PNG names than shots and the last frame");

  SetCurrentDirectory(argv[1]);
  const ScriptedRun run = RunScripted(script, [&] { RunProgramWith(options); });

  std::cout << "--- console output ---\n" << run.output;
  if (!run.output.empty() && run.output.back() != '\n') std::cout << "\n";
  if (!run.errors.empty()) std::cout << "--- standard error ---\n" << run.errors;
  std::cout << "--- end ---\n";
  if (!run.failure.empty()) {
    std::cout << "the run failed: " << run.failure << "\n";
  } else if (run.scriptRanOut) {
    std::cout << "the key script ran out: the program waits for a key after all " << script.keys.size()
              << " keys\n";
  } else {
    std::cout << "exit code " << run.exitCode << " after " << run.keysTyped << " of " << script.keys.size()
              << " keys\n";
  }
  if (run.framesPresented == 0) std::cout << "the program presented no frame\n";

  bool ok = run.failure.empty();
  for (std::size_t i = 0; i < script.shots.size(); ++i) {
    if (i < run.shots.size()) {
      ok = Save(run.shots[i], names[i], "shot " + std::to_string(i + 1)) && ok;
    } else {
      std::cout << "shot " << i + 1 << " (after " << script.shots[i] << " keys) not taken: the run ended first\n";
      ok = false;
    }
  }
  if (names.size() > script.shots.size()) ok = Save(run.lastFrame, names.back(), "last frame") && ok;
  return ok ? 0 : 1;
}

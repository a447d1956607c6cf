// headless_frames OUTDIR: the frames the headless backend shows on the demo
// world for the key scripts of the end-to-end tests, for the web page's
// test to compare the canvas with. Writes scenarios.txt, one line
// "NAME<tab>KEYS" for each, and NAME.frames: the frame before the first key
// and after each key, 640x350 colour indices (0..15) each, one after the
// other; and palette.rgb, the red, green and blue of each colour index.
// Exit code 1 when a run does not show a frame for every key.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "platform/screen.h"
#include "shell/program.h"
#include "tests/e2e/key_scenarios.h"
#include "tools/lib/scripted_run.h"
#include "tools/lib/world_writer.h"

namespace {

namespace fs = std::filesystem;

// The key-script words of a scenario, each followed by a shot: the part
// before "=" of a word that names the key typed for it.
std::string ShotAfterEveryKey(const std::string& keys) {
  std::string script = "shot";
  std::istringstream words(keys);
  for (std::string word; words >> word;) script += " " + word.substr(0, word.find('=')) + " shot";
  return script;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: headless_frames OUTDIR\n";
    return 2;
  }
  const fs::path out = argv[1];
  try {
    fs::create_directories(out);
    std::ofstream palette(out / "palette.rgb", std::ios::binary);
    for (const std::uint32_t argb : kEgaPalette)
      for (const int shift : {16, 8, 0}) palette.put(char(argb >> shift & 0xFF));
    std::ofstream list(out / "scenarios.txt");
    for (const Scenario& scenario : kScenarios) {
      const fs::path world = out / "world" / scenario.name;
      fs::remove_all(world);
      WriteWorld(world);
      const KeyScript script = ParseKeyScript(ShotAfterEveryKey(scenario.keys));
      SetCurrentDirectory(world.string());
      const ScriptedRun run = RunScripted(script, RunProgram);
      SetCurrentDirectory(".");
      if (!run.failure.empty() || run.shots.size() != script.shots.size()) {
        std::cerr << scenario.name << ": the headless run ended after " << run.keysTyped << " keys " << run.failure
                  << "\n";
        return 1;
      }
      std::ofstream frames(out / (std::string(scenario.name) + ".frames"), std::ios::binary);
      for (const Screen& shot : run.shots)
        frames.write(reinterpret_cast<const char*>(shot.pixels.data()), std::streamsize(shot.pixels.size()));
      list << scenario.name << '\t' << scenario.keys << '\n';
    }
  } catch (const std::exception& e) {
    std::cerr << "headless_frames: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

// headless_frames OUTDIR: what the headless backend shows and leaves on the
// demo world for the key scripts of the end-to-end tests, for the web
// page's test to compare the page with. Each session is runs of the
// program one after the other on one world: a front-end scenario is one
// run, the frame after every key kept; the players' session is two runs
// in play mode, each ended by its last key; the taps' session is one such
// run of taps on the screen and keys that a touch device's page shows.
//
// Writes scenarios.txt, one line per session: "NAME<tab>MODE<tab>RUN..."
// with MODE "front-end", "play" or "touch" (play mode, by taps) and each
// run's keys; NAME.frames: for
// each run the frame before the first key and after each key but one that
// ends the program, 640x350 colour indices (0..15) each, one after the
// other; NAME.world-N: the world as run N left it; and palette.rgb, the
// red, green and blue of each colour index. Exit code 1 when a run does
// not end as it should.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/graphics/screen.h"
#include "play/play_session.h"
#include "shell/program.h"
#include "tests/e2e/key_scenarios.h"
#include "tools/lib/scripted_run.h"
#include "world/world_writer.h"

namespace {

namespace fs = std::filesystem;

struct Session {
  std::string name;
  const char* mode;  // front-end, or play mode with every run ended by its last key
  std::vector<std::string> runs;

  bool Play() const { return std::string(mode) != "front-end"; }
};

// A month by taps: the first player (a tap on the current row chooses it),
// his saved game (the third mode, tapped twice), the fiscal editor (item 3,
// twice), the turnover tax (the current field: one tap opens it) cleared
// and set to 30 %, the month's end (item 7, twice, and a tap on "Да"), the
// resignation refused (item 8, twice, and a tap on "Нет"), and leaving
// (item 9, twice).
constexpr const char* kMonthByTaps =
    "tap:100,135 tap:400,190 tap:400,190 tap:60,200 tap:60,200 tap:230,65 Esc 3 0 Enter Esc "
    "tap:160,320 tap:160,320 tap:275,175 tap:490,320 tap:490,320 tap:365,175 tap:590,320 tap:590,320";

std::vector<Session> Sessions() {
  std::vector<Session> sessions;
  for (const Scenario& scenario : kScenarios) sessions.push_back({scenario.name, "front-end", {scenario.keys}});
  sessions.push_back({"Players", "play", {kPlayersFirstRun, kPlayersSecondRun}});
  sessions.push_back({"Taps", "touch", {kMonthByTaps}});
  return sessions;
}

// The key-script words of a run with a shot before the first and after
// each but an ending one: the part before "=" of a word that names the key
// typed for it.
std::string ScriptOf(const std::string& keys, bool lastEnds) {
  std::vector<std::string> words;
  std::istringstream in(keys);
  for (std::string word; in >> word;) words.push_back(word.substr(0, word.find('=')));
  std::string script = "shot";
  for (std::size_t i = 0; i < words.size(); ++i)
    script += " " + words[i] + (lastEnds && i + 1 == words.size() ? "" : " shot");
  return script;
}

bool WriteSession(const Session& session, const fs::path& out) {
  const fs::path world = out / "world" / session.name;
  fs::remove_all(world);
  WriteWorld(world);
  std::ofstream frames(out / (session.name + ".frames"), std::ios::binary);
  for (std::size_t r = 0; r < session.runs.size(); ++r) {
    const KeyScript script = ParseKeyScript(ScriptOf(session.runs[r], session.Play()));
    SetCurrentDirectory(world.string());
    const ScriptedRun run = RunScripted(script, [&] { RunProgramWith({.play = session.Play()}); });
    SetCurrentDirectory(".");
    playSession = PlaySession{};  // the player's lock goes with the run, as with a page
    const bool ended = !session.Play() || (run.exitCode == 0 && run.keysTyped == script.keys.size());
    if (!run.failure.empty() || run.shots.size() != script.shots.size() || !ended) {
      std::cerr << session.name << " run " << r + 1 << ": ended after " << run.keysTyped << " keys "
                << run.failure << "\n";
      return false;
    }
    for (const Screen& shot : run.shots)
      frames.write(reinterpret_cast<const char*>(shot.pixels.data()), std::streamsize(shot.pixels.size()));
    const fs::path left = out / (session.name + ".world-" + std::to_string(r + 1));
    fs::remove_all(left);
    fs::copy(world, left, fs::copy_options::recursive);
  }
  return true;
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
    for (const Session& session : Sessions()) {
      if (!WriteSession(session, out)) return 1;
      list << session.name << '\t' << session.mode;
      for (const std::string& run : session.runs) list << '\t' << run;
      list << '\n';
    }
  } catch (const std::exception& e) {
    std::cerr << "headless_frames: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

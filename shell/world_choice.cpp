/*
 * Picks the directory the program will run in and makes it current. An explicit --world comes
 * first, then the current directory, then the user's own world, copied from a demo world if it
 * does not exist. Refusals come back as an exit code with a message, before any change of
 * directory.
 */
#include "shell/world_choice.h"

#include <algorithm>
#include <utility>

#include "platform/cp866.h"
#include "platform/files/files.h"
#include "ui/pictures.h"

namespace {
// A world is a directory with the graphics driver file the program looks
// for first.
bool IsWorld(const std::string& dir) {
  if (!CanListAndEnter(dir)) return false;
  // FileExists is asked for a bare name, so the directory is entered for the test and left again;
  // otherwise a mere test would move the program and shift relative paths.
  const std::string before = CurrentDirectory();
  SetCurrentDirectory(dir);
  const bool driver = FileExists("egavga.bgi");
  SetCurrentDirectory(before);
  return driver;
}

WorldChoice Refused(int exitCode, const std::string& why) {
  return {.exitCode = exitCode, .message = "macrogame: " + why + "\n"};
}
}  // namespace

WorldPlaces UserWorldPlaces() {
  WorldPlaces places;
  if (const std::string data = UserDataDirectory(); !data.empty()) places.userWorld = data + "/macrogame";
  for (const char* relative : {MACROGAME_INSTALLED_WORLD, "share/macrogame"})
    if (std::string demo = BesideExecutable(relative); !demo.empty()) places.demoWorlds.push_back(std::move(demo));
  return places;
}

WorldChoice EnterWorld(const ProgramOptions& options, const WorldPlaces& places) {
  if (!options.world.empty()) {
    // Only entering is tested here; RunProgramWith looks for the driver file itself.
    if (!CanListAndEnter(options.world)) return Refused(2, "--world " + options.world + ": no directory to enter");
    SetCurrentDirectory(options.world);
    return {};
  }
  // Without play mode the program is as it always was, world or not.
  if (!options.play || IsWorld(CurrentDirectory())) return {};
  const std::string& mine = places.userWorld;
  if (mine.empty()) return Refused(1, "no world here, and no home directory (HOME, XDG_DATA_HOME) for yours");
  WorldChoice choice;
  if (!IsWorld(mine)) {
    // A directory that is there but holds no world is left untouched, not copied over.
    if (CanListAndEnter(mine))
      return Refused(1, mine + " holds no world (no egavga.bgi); move it away to have the demo world copied there");
    const auto demo = std::find_if(places.demoWorlds.begin(), places.demoWorlds.end(), IsWorld);
    if (demo == places.demoWorlds.end())
      return Refused(1, "no world here, and no demo world installed to make yours from");
    if (const std::string problem = CopyDirectoryTree(*demo, mine); !problem.empty()) return Refused(1, problem);
    choice.message = "macrogame: made your world in " + mine + " from the demo world " + *demo + "\n";
    choice.notice = Utf8ToCp866("ВАШ МИР СДЕЛАН ИЗ ДЕМО-МИРА:\n" + mine);
  }
  // Reached with a world found or just copied; a failed copy has returned above.
  SetCurrentDirectory(mine);
  return choice;
}

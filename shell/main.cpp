// The program on the real window.
#include "platform/backend.h"
#include "platform/backends/backends.h"
#include "platform/console.h"
#include "platform/heap.h"
#include "platform/notices.h"
#include "platform/process.h"
#include "play/play_messages.h"
#include "shell/options.h"
#include "shell/program.h"
#include "shell/version.h"
#include "shell/window_icon.h"
#include "shell/world_choice.h"

int main(int argc, char** argv) {
  const ParsedOptions parsed = ParseOptions(argc, argv);
  const ProgramOptions& options = parsed.options;
  // The window opens only when the program draws; until then the backend
  // is the console.
  const auto backend = MakeSdlBackend({.size = {options.scale * kScreenWidth, options.scale * kScreenHeight},
                                       .fullScreen = options.fullScreen,
                                       .icon = ProgramWindowIcon()});
  UseBackend(*backend);
  if (!parsed.error.empty()) {
    ConsoleWriteError("macrogame: " + parsed.error + " (macrogame --help lists the options)\n");
    Halt(2);
  }
  if (parsed.request == Request::kHelp) {
    TheBackend().WriteOutput(HelpText());
    Halt(0);
  }
  if (parsed.request == Request::kVersion) {
    TheBackend().WriteOutput(VersionText("macrogame"));
    Halt(0);
  }
  const WorldChoice world = EnterWorld(options, UserWorldPlaces());
  if (world.exitCode != 0) {
    ConsoleWriteError(world.message);
    Halt(world.exitCode);
  }
  TheBackend().WriteOutput(world.message);
  // Started from a desktop's menu, the player sees no terminal: in play mode
  // what the window has to say is said on the screen too.
  if (options.play) SetNoticeShower(ShowNoticeBox);
  if (!world.notice.empty()) PostNotice(world.notice);
  HeapReset();
  // Someone who started the front end in a directory without a world most
  // likely wanted to play: after its own message, say how.
  if (RunProgramWith(options) == ProgramEnd::kNoWorld && !options.play)
    ConsoleWriteError("macrogame: no world here; to play in your own world, start macrogame --play\n");
  Halt(0);
}

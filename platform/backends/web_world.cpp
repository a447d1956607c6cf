#include "platform/backends/web_world.h"

#include <emscripten.h>

#include "platform/backends/web_backend.h"
#include "platform/files/files.h"

namespace {

// clang-format off
// Both worlds the page keeps, each a directory kept in the browser's
// storage: the one played and the one a load or the demo world replaced
// (macrogame.html switches them). The page hears when they are open.
EM_ASYNC_JS(void, LoadWorld, (const char* worldPath, const char* previousPath, const char* demoPath), {
  const world = UTF8ToString(worldPath), previous = UTF8ToString(previousPath), demo = UTF8ToString(demoPath);
  const state = Module.macrogame;
  FS.mkdir(world);
  FS.mount(IDBFS, {}, world);
  FS.mkdir(previous);
  FS.mount(IDBFS, {}, previous);
  state.worldKept = !await new Promise(resolve => FS.syncfs(true, resolve));
  if (FS.readdir(world).length <= 2) {
    const copy = (from, to) => {
      for (const name of FS.readdir(from)) {
        if (name === "." || name === "..") continue;
        const source = from + "/" + name, target = to + "/" + name;
        if (FS.isDir(FS.stat(source).mode)) {
          FS.mkdir(target);
          copy(source, target);
        } else {
          FS.writeFile(target, FS.readFile(source));
        }
      }
    };
    copy(demo, world);
    if (state.worldKept) state.worldKept = !await new Promise(resolve => FS.syncfs(false, resolve));
  }
  state.onWorldOpened();
});

// Not while the page switches worlds: it keeps them itself, then starts
// again. The page waits for a save under way before it switches.
EM_ASYNC_JS(void, SaveWorld, (), {
  const state = Module.macrogame;
  if (!state.worldKept || state.switching) return;
  state.saving = new Promise(resolve => FS.syncfs(false, resolve));
  const error = await state.saving;
  state.saving = null;
  if (error) state.worldKept = false;
  else state.worldSaves++;
});
// clang-format on

}  // namespace

void OpenWebWorld() {
  LoadWorld(kWebWorldDirectory, kWebPreviousDirectory, kWebDemoDirectory);
  SetCurrentDirectory(kWebWorldDirectory);
}

void KeepWebWorld() { SaveWorld(); }

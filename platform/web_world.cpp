/*
 * Mounts the browser's storage on the world's directory, copies the demo into it if it comes up
 * empty, and writes it back on request. Loading sets worldKept and a failed save clears it, after
 * which saves do nothing. OpenWebWorld has to come first, as it makes the mount.
 */
#include "platform/web_world.h"

#include <emscripten.h>

#include "platform/files.h"
#include "platform/web_backend.h"

namespace {

// clang-format off
EM_ASYNC_JS(void, LoadWorld, (const char* worldPath, const char* demoPath), {
  const world = UTF8ToString(worldPath), demo = UTF8ToString(demoPath);
  const state = Module.macrogame;
  FS.mkdir(world);
  FS.mount(IDBFS, {}, world);
  state.worldKept = !await new Promise(resolve => FS.syncfs(true, resolve));
  if (FS.readdir(world).length > 2) return;
  const copy = (from, to) => {
    for (const name of FS.readdir(from)) {
      // Following these two entries would recurse without end; they are also why an empty
      // directory counts 2 above.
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
});

EM_ASYNC_JS(void, SaveWorld, (), {
  const state = Module.macrogame;
  if (!state.worldKept) return;
  const error = await new Promise(resolve => FS.syncfs(false, resolve));
  if (error) state.worldKept = false;
  else state.worldSaves++;
});
// clang-format on

}  // namespace

void OpenWebWorld() {
  LoadWorld(kWebWorldDirectory, kWebDemoDirectory);
  // Comes after the load, which creates this directory.
  SetCurrentDirectory(kWebWorldDirectory);
}

void KeepWebWorld() { SaveWorld(); }

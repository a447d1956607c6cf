// The page's two worlds, each a directory of Emscripten's file system kept
// in the browser's storage (platform/backends/web_world.cpp mounts them): the world
// played, and the previous one, which the last load replaced. A load, the
// undoing of one and the demo world in place of a world that cannot start
// are all one switch: the world played becomes the previous one, the new
// one the world played, each kept in storage in one step, and the page
// starts again on it. Whatever fails on the way, both are put back as they
// were, in memory and in storage, and the caller hears why.
'use strict';

const PageWorlds = (() => {
  const kWorld = '/world', kPrevious = '/previous', kDemo = '/demo';

  const syncError = FS => new Promise(resolve => FS.syncfs(false, resolve));

  function clear(FS, dir) {
    for (const name of FS.readdir(dir)) {
      if (name === '.' || name === '..') continue;
      const path = `${dir}/${name}`;
      if (FS.isDir(FS.stat(path).mode)) {
        clear(FS, path);
        FS.rmdir(path);
      } else {
        FS.unlink(path);
      }
    }
  }

  function replace(FS, dir, files) {
    clear(FS, dir);
    WorldZip.writeWorld(FS, dir, files);
  }

  // Puts files in dir and keeps them in storage; on a failure puts back
  // what dir held and throws a Refusal that says so.
  async function put(FS, dir, files, what) {
    const held = WorldZip.listFiles(FS, dir);
    let failed = false;
    try {
      replace(FS, dir, files);
      failed = Boolean(await syncError(FS));
    } catch {
      failed = true;
    }
    if (!failed) return;
    replace(FS, dir, held);
    await syncError(FS);
    throw new WorldZip.Refusal(`браузер не сохранил ${what}`);
  }

  // Switches to the world of files (as WorldZip.readWorld gives it) and
  // starts the page again; returns only by a Refusal, nothing changed.
  async function switchTo(FS, state, files) {
    if (!state.worldKept) throw new WorldZip.Refusal('браузер не хранит данные этой страницы, и мир пропал бы');
    state.switching = true;
    try {
      await state.saving;
      const played = WorldZip.listFiles(FS, kWorld);
      const previous = WorldZip.listFiles(FS, kPrevious);
      await put(FS, kPrevious, played, 'прежний мир');
      try {
        await put(FS, kWorld, files, 'новый мир');
      } catch (error) {
        await put(FS, kPrevious, previous, 'прежний мир').catch(() => {});
        throw error;
      }
    } catch (error) {
      state.switching = false;
      throw error;
    }
    location.reload();
  }

  const hasPrevious = FS => FS.readdir(kPrevious).length > 2;

  return {switchTo, hasPrevious, kWorld, kPrevious, kDemo};
})();

#include "fuzz/lib/fuzz_world.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "data/game_state.h"
#include "data/history_file.h"
#include "data/registry.h"
#include "platform/files/files.h"
#include "platform/graphics/graphics.h"
#include "platform/heap.h"
#include "platform/wall_clock.h"
#include "world/world_writer.h"

namespace fs = std::filesystem;

namespace {
// One directory per process, holding only the world: anything else that
// shows up in it was written outside the world.
// Removed when the process ends normally.
struct SandboxDir {
  fs::path path = ProcessTemporaryDir("macrogame-fuzz-");
  SandboxDir() {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~SandboxDir() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

const fs::path& Sandbox() {
  static const SandboxDir sandbox;
  return sandbox.path;
}

fs::path WorldDir() { return Sandbox() / "world"; }


Bytes ReadHostFile(const fs::path& path) {
  Bytes bytes(fs::file_size(path));
  std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

WorldTree Snapshot(const fs::path& dir) {
  WorldTree tree;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const fs::file_type type = e.symlink_status().type();
    TreeEntry entry{type, {}};
    if (type == fs::file_type::regular) entry.content = ReadHostFile(e.path());
    if (type == fs::file_type::symlink) {
      const std::string target = fs::read_symlink(e.path()).string();
      entry.content.assign(target.begin(), target.end());
    }
    // Lexically: a link is named where it stands, not where it leads.
    tree.emplace(e.path().lexically_relative(dir).generic_string(), std::move(entry));
  }
  return tree;
}

// What the program may create: the registry when it is missing, and a new
// player's directory with an empty history in it.
bool MayCreate(const std::string& path, const TreeEntry& entry) {
  const bool playerDir = path.size() == 4 && path.starts_with("PRS");
  if (entry.type == fs::file_type::directory) return playerDir;
  if (entry.type != fs::file_type::regular || !entry.content.empty()) return false;
  return path == "Pl.dat" || (path.size() == 14 && path.starts_with("PRS") && path.substr(4) == "/PlHis.prz");
}

void RequireWorldKept(const WorldTree& before, const WorldTree& after, const WorldTree& besideBefore) {
  for (const auto& [path, entry] : before) {
    const auto it = after.find(path);
    Require(it != after.end(), path + " was removed");
    Require(it->second == entry, path + " was changed");
  }
  for (const auto& [path, entry] : after)
    Require(before.contains(path) || MayCreate(path, entry), path + " was created");
  Require(BesideTheWorld() == besideBefore, "something was written outside the world");
}

void Create(const fs::path& path, const WorldEntry& entry) {
  fs::create_directories(path.parent_path());
  switch (entry.kind) {
    case WorldEntryKind::File: {
      std::ofstream out(path, std::ios::binary);
      out.write(reinterpret_cast<const char*>(entry.content.data()), static_cast<std::streamsize>(entry.content.size()));
      break;
    }
    case WorldEntryKind::Directory: fs::create_directory(path); break;
    case WorldEntryKind::Pipe: Require(::mkfifo(path.c_str(), 0644) == 0, "a named pipe could not be made"); break;
    case WorldEntryKind::LinkOutside:
      fs::create_symlink(Sandbox() / ("outside-" + path.filename().string()), path);
      break;
    case WorldEntryKind::LinkOutsideDirectory: {
      const fs::path outside = Sandbox() / ("outside-dir-" + path.filename().string());
      fs::create_directories(outside);
      std::ofstream(outside / "kept") << "outside";
      fs::create_symlink(outside, path);
      break;
    }
  }
}
}  // namespace

// The count includes the descriptor that the listing itself opens; it is in both counts of a run,
// so it cancels out.
std::size_t OpenDescriptors() {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

void MakeWorld(const WorldFiles& files) {
  for (const auto& e : fs::directory_iterator(Sandbox())) fs::remove_all(e.path());
  const fs::path world = WorldDir();
  fs::create_directories(world);
  for (const auto& [path, entry] : files) Create(world / path, entry);
  SetCurrentDirectory(world.string());
}

WorldTree WorldNow() { return Snapshot(WorldDir()); }

WorldTree BesideTheWorld() {
  WorldTree beside = Snapshot(Sandbox());
  std::erase_if(beside, [](const auto& e) { return e.first == "world" || e.first.starts_with("world/"); });
  return beside;
}

namespace {

void RequireColourIndices() {
  const auto& pixels = TheScreen().pixels;
  Require(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t c) { return c < 16; }),
          "a pixel holds no colour index");
}

// The clock of every run, 2000-01-01 00:00 UTC: what the program stamps
// with the time (a workbook's creation) is then the same bytes on every
// run, and so is the coverage of the code that handles them.
constexpr std::int64_t kFuzzWallClock = 946684800;

// The platform keeps using the backend after a run, until the next run
// installs another: it lives in between.
std::unique_ptr<HeadlessBackend> gBackend;
}  // namespace

WorldRun RunInWorld(const WorldFiles& files, FuzzBytes keys, std::size_t heapSize,
                    const std::function<void()>& program) {
  // A fresh sandbox: nothing an earlier run left in it or beside the world.
  MakeWorld(files);
  const fs::path world = WorldDir();
  const WorldTree before = Snapshot(world);
  const WorldTree beside = BesideTheWorld();
  const std::size_t descriptors = OpenDescriptors();

  gBackend = std::make_unique<HeadlessBackend>();
  ScriptKeys(*gBackend, keys);
  gameState = GameState{};
  registry = Registry{};
  FixWallClock(kFuzzWallClock);
  WorldRun run;
  try {
    run.exitCode = RunHeadless(*gBackend, [&] {
      program();
      run.returned = true;
    }, heapSize);
  } catch (const ScriptExhausted&) {
    run.keysRanOut = true;
  }
  // What the program keeps open in its global records stays open when it
  // ends, as it would until the process ended; the next run reopens them.
  CloseRegistry();
  CloseHistory();
  SetCurrentDirectory(".");

  RequireWorldKept(before, Snapshot(world), beside);
  Require(OpenDescriptors() <= descriptors, "a file was left open");
  RequireColourIndices();
  return run;
}

WorldRun RunOnScreen(const WorldFiles& files, FuzzBytes keys, std::size_t heapSize,
                     const std::function<void()>& program) {
  return RunInWorld(files, keys, heapSize, [&] {
    InitGraph();
    program();
  });
}

const WorldFiles& DemoWorld() {
  static const WorldFiles files = [] {
    const fs::path dir = ProcessTemporaryDir("macrogame-fuzz-demo-");
    WriteWorld(dir);
    WorldFiles world;
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_regular_file()) world.emplace(fs::relative(e.path(), dir).generic_string(), ReadHostFile(e.path()));
    fs::remove_all(dir);
    return world;
  }();
  return files;
}

fs::path ProcessTemporaryDir(std::string_view stem) {
  char number[16];
  std::snprintf(number, sizeof number, "%010d", static_cast<int>(::getpid()));
  return fs::temp_directory_path() / (std::string(stem) + number);
}

std::string WorldPath() { return WorldDir().string(); }

// Needs an earlier RunInWorld: until then there is no backend to refer to.
HeadlessBackend& LastBackend() { return *gBackend; }

void ScriptKeys(HeadlessBackend& backend, FuzzBytes keys) {
  constexpr std::array<std::uint8_t, 4> kPlain = {13, 27, 9, 8};
  constexpr std::array<std::uint8_t, 20> kExtended = {72, 80, 75, 77, 73, 81, 71, 79, 82, 83,
                                                      59, 60, 61, 62, 63, 64, 65, 66, 67, 68};
  for (const std::uint8_t b : keys) {
    if (b >= 32) backend.Script(b);
    else if (const std::size_t k = b % (kPlain.size() + kExtended.size()); k < kPlain.size()) backend.Script(kPlain[k]);
    else backend.ScriptExtended(kExtended[k - kPlain.size()]);
  }
}

void PaintStripes() {
  // Filled row by row, the order in which RequireScreen reads the pixels back.
  std::uint8_t* pixel = TheScreen().pixels.data();
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) *pixel++ = Stripe(x, y);
}

void FailAtPixel(int x, int y, std::string_view what) {
  throw FuzzFailure(std::string(what) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
}

void RequireHeapFree(std::size_t heapSize) {
  // Equal totals show that every byte is free; the largest block being as large shows that the
  // free space is whole again, not in pieces. The size must be the one given to the run.
  Require(MemAvail() == heapSize && MaxAvail() == heapSize, "a heap block was not given back");
}

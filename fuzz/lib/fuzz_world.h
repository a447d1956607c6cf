// The world a fuzz target runs the program in: a temporary directory that
// becomes the platform's current directory, filled with the files of one
// input, and the checks that every run must pass whatever the files held.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fuzz/lib/fuzz_target.h"
#include "platform/backends/headless_backend.h"
#include "platform/graphics/screen.h"

using Bytes = std::vector<std::uint8_t>;

// What stands at a name of the world: a file with its bytes, or something
// else where the program expects a file.
enum class WorldEntryKind : std::uint8_t {
  File,
  Directory,
  Pipe,
  LinkOutside,  // a symbolic link to a name beside the world that does not exist
  LinkOutsideDirectory,  // a symbolic link to a directory beside the world, a file in it
};
struct WorldEntry {
  WorldEntry(Bytes bytes) : content(std::move(bytes)) {}
  WorldEntry(WorldEntryKind k) : kind(k) {}
  WorldEntryKind kind = WorldEntryKind::File;
  Bytes content;
};
// By host path relative to the world ("PRS1/Faza.dat"); folders are made
// for the entries that need them.
using WorldFiles = std::map<std::string, WorldEntry>;

inline Bytes ToBytes(FuzzBytes part) { return {part.begin(), part.end()}; }

struct WorldRun {
  bool returned = false;    // the procedure came back
  bool keysRanOut = false;  // it waited for a key after the last one
  int exitCode = 0;         // the code it ended the program with (Halt)
};

// Runs program on the headless backend in a fresh world of the files, with
// the keys (see ScriptKeys), a cleared screen, graphics closed, a heap of
// heapSize, the game state and registry as at program start and the wall
// clock fixed (platform/wall_clock.h). Afterwards,
// however the run ended, it requires that
//  - every file is byte for byte as written and nothing was removed; the
//    only new entries are what the program may create (an empty "Pl.dat",
//    a player directory "PRSn" with an empty "PlHis.prz"), and nothing
//    appeared beside the world's directory;
//  - no file the run opened is still open, but for the registry and the
//    history that the program keeps in global records (these are closed);
//  - every pixel of the screen is a colour index.
WorldRun RunInWorld(const WorldFiles& files, FuzzBytes keys, std::size_t heapSize, const std::function<void()>& program);
// The same with graphics open, for a screen on its own.
WorldRun RunOnScreen(const WorldFiles& files, FuzzBytes keys, std::size_t heapSize, const std::function<void()>& program);

// A world's entries by path relative to it: the kind, and a file's bytes or
// a link's target.
struct TreeEntry {
  std::filesystem::file_type type;
  Bytes content;
  bool operator==(const TreeEntry&) const = default;
};
using WorldTree = std::map<std::string, TreeEntry>;

// For a target whose program may change the world: a fresh world of the
// files, made the platform's current directory (nothing left beside it of
// an earlier run). The target checks what its program did with WorldNow
// and BesideTheWorld.
void MakeWorld(const WorldFiles& files);
WorldTree WorldNow();
// Everything beside the world, which no run may change.
WorldTree BesideTheWorld();
std::size_t OpenDescriptors();

// A directory of the temporary directory for this process alone, named
// after stem and the process's number in ten digits: every process's paths
// are of one length, as the branches that string code takes (and so the
// coverage the fuzzer sees) can change with a path's length.
std::filesystem::path ProcessTemporaryDir(std::string_view stem);

// The host path of the directory the runs make their world in.
std::string WorldPath();

// The files of the demo world as the world maker writes them.
const WorldFiles& DemoWorld();

// The backend of the last run, with its last frame, console and errors.
HeadlessBackend& LastBackend();

// Turns fuzz bytes into keys: bytes below 32 pick one of the keys the
// screens react to (Enter, Esc, Tab, Backspace, the cursor and page keys,
// Home, End, Insert, Delete, F1 to F10), the others are typed as the
// character of that code.
void ScriptKeys(HeadlessBackend& backend, FuzzBytes keys);

// A pattern of every colour, so that whatever a drawing changes shows.
inline std::uint8_t Stripe(int x, int y) { return static_cast<std::uint8_t>((x / 3 + y) % 16); }
void PaintStripes();

// Every pixel of the screen has the colour expected(x, y); what names the
// first one that has not.
[[noreturn]] void FailAtPixel(int x, int y, std::string_view what);
template <typename Colour>
void RequireScreen(const Colour& expected, std::string_view what) {
  const std::uint8_t* pixel = TheScreen().pixels.data();
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x, ++pixel)
      if (*pixel != expected(x, y)) FailAtPixel(x, y, what);
}

// Every block of a heap of heapSize bytes given back.
void RequireHeapFree(std::size_t heapSize);

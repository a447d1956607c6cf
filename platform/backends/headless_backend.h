// A backend with no window, for tests and tools. It records, never
// discards: every presented frame replaces the last one kept, every pause
// is added to a virtual clock, the console and the exit code are captured.
//
// Keys come from a script. A scripted key reaches the program only when the
// program waits for one, as if typed while it waited; keys typed while the
// program was busy are put straight into the queue with TypeAhead. When the
// program waits and the script is empty, ScriptExhausted is thrown: a run
// never hangs.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"

// The program ended (Halt); code is its exit code.
struct ProgramExit {
  int code;
};

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script ran out while the program waited for a key") {}
};

class HeadlessBackend : public Backend {
 public:
  // One key as the keyboard delivers it: a plain code, or 0 and a scan code.
  void Script(std::uint8_t code) { script_.push_back({.codes = {code}, .tap = std::nullopt}); }
  void ScriptExtended(std::uint8_t scanCode) { script_.push_back({.codes = {0, scanCode}, .tap = std::nullopt}); }
  // A tap on the screen's pixel (x, y), delivered as a key is.
  void ScriptTap(Point at) { script_.push_back({.codes = {}, .tap = at}); }
  void TypeAhead(std::uint8_t code) { typedAhead_.push_back(code); }
  std::size_t ScriptLeft() const { return script_.size(); }

  // Called each time the program waits for a key, before the next scripted
  // key is delivered, with the screen as last presented.
  std::function<void(const Screen&)> onWait;

  // What the run left behind.
  Screen lastFrame{};
  int framesPresented = 0;
  bool displayOpen = false;
  std::uint64_t clockMs = 0;
  std::vector<int> pauses;
  std::string output;  // standard output, UTF-8
  std::string errors;  // standard error, UTF-8
  bool terminal = false;
  int commitsHeard = 0;  // commits of files the backend was told of
  std::uint16_t keysOffered = 0;  // the keys last offered (platform/keys/keyboard.h)

  void OpenDisplay() override;
  void CloseDisplay() override;
  void Present(const Screen& screen) override;
  void PollKeys(KeyQueue& keys) override;
  void WaitForKeys(KeyQueue& keys) override;
  void Pause(int milliseconds, KeyQueue& keys) override;
  void WriteOutput(std::string_view utf8) override { output += utf8; }
  void WriteError(std::string_view utf8) override { errors += utf8; }
  bool OutputIsTerminal() override { return terminal; }
  [[noreturn]] void Exit(int code) override { throw ProgramExit{code}; }
  void FilesCommitted() override { ++commitsHeard; }
  void OfferKeys(std::uint16_t keys) override { keysOffered = keys; }

 private:
  struct ScriptedInput {
    std::vector<std::uint8_t> codes;
    std::optional<Point> tap;
  };
  std::deque<ScriptedInput> script_;
  std::vector<std::uint8_t> typedAhead_;
};

// Runs a procedure of the system on the headless backend with a fresh
// screen, graphics state, key queue and heap of the given size; returns the
// exit code it ended with (0 when it simply returned).
int RunHeadless(HeadlessBackend& backend, const std::function<void()>& program,
                std::size_t heapSize = 400 * 1024);

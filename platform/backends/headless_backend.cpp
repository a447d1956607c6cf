/*
 * Plays the machine for a program that runs without a window: waits are answered from a script,
 * pauses only advance a counter, and RunHeadless turns the exception thrown by Exit back into an
 * exit code.
 */
#include "platform/backends/headless_backend.h"

#include "platform/heap.h"

void HeadlessBackend::OpenDisplay() { displayOpen = true; }
void HeadlessBackend::CloseDisplay() { displayOpen = false; }

void HeadlessBackend::Present(const Screen& screen) {
  lastFrame = screen;
  ++framesPresented;
}

void HeadlessBackend::PollKeys(KeyQueue& keys) {
  for (const std::uint8_t code : typedAhead_) keys.Push(code);
  typedAhead_.clear();
}

void HeadlessBackend::WaitForKeys(KeyQueue& keys) {
  PollKeys(keys);
  // Keys typed ahead end the wait by themselves, leaving onWait uncalled and the script untouched.
  if (!keys.Empty()) return;
  // Called before the script is checked, so the callback can still add the input this wait needs.
  if (onWait) onWait(lastFrame);
  if (script_.empty()) throw ScriptExhausted();
  const ScriptedInput& next = script_.front();
  for (const std::uint8_t code : next.codes) keys.Push(code);
  if (next.tap) keys.PushTap(*next.tap);
  script_.pop_front();
}

void HeadlessBackend::Pause(int milliseconds, KeyQueue& keys) {
  PollKeys(keys);
  clockMs += static_cast<std::uint64_t>(milliseconds);
  pauses.push_back(milliseconds);
}

int RunHeadless(HeadlessBackend& backend, const std::function<void()>& program, std::size_t heapSize) {
  UseBackend(backend);
  HeapReset(heapSize);
  try {
    program();
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
  return 0;
}

/*
 * Serves key reads and pauses from the one shared queue, which the backend in use fills whenever
 * it is polled, waited on or paused.
 */
#include "platform/keys/keyboard.h"

#include "platform/backend.h"
#include "platform/internal.h"
#include "platform/notices.h"

namespace {

// What the player sees while the program waits is what was drawn before.
void PresentIfChanged() {
  Screen& screen = TheScreen();
  // With the display closed the changed mark stays, so a later call can still present the drawing.
  if (!screen.changed || !DisplayIsOpen()) return;
  TheBackend().Present(screen);
  screen.changed = false;
}
}  // namespace

bool KeyPressed() {
  if (TheKeyQueue().Empty()) TheBackend().PollKeys(TheKeyQueue());
  return !TheKeyQueue().Empty();
}

std::uint8_t ReadKey() {
  while (TheKeyQueue().Empty()) {
    ShowWaitingNotices();
    // Showing a notice can leave keys queued; they are read before waiting for more.
    if (!TheKeyQueue().Empty()) break;
    PresentIfChanged();
    TheBackend().WaitForKeys(TheKeyQueue());
  }
  return TheKeyQueue().Pop();
}

void Delay(int milliseconds) {
  PresentIfChanged();
  TheBackend().Pause(milliseconds < 0 ? 0 : milliseconds, TheKeyQueue());
}

void TakeTaps(bool take) { TheKeyQueue().tapsTaken = take; }
Point LastTap() { return TheKeyQueue().LastTap(); }

void OfferKeys(std::uint16_t keys) {
  TheOfferedKeys() = keys;
  TheBackend().OfferKeys(keys);
}
std::uint16_t OfferedKeys() { return TheOfferedKeys(); }

// The one interface between the system and the machine it runs on. The
// platform layer calls it; above platform/ only a program's entry sees it,
// to install its backend (UseBackend) and to write its command line's
// answers before the graphics start. A backend is a
// display, a keyboard, a clock and a console; the files, the heap and the
// drawing are the platform's own and the same for every backend.
//
// What the caller guarantees:
//  - OpenDisplay and CloseDisplay alternate, starting with OpenDisplay.
//  - Present is called only while the display is open, with the screen as
//    drawn so far, and only when it changed since the last frame.
//  - WaitForKeys is called only when the key queue is empty and no notice
//    waits (platform/notices.h).
//
// What a backend may do:
//  - OpenDisplay may end the process (exit code 1, one line on standard
//    error) when there is no display to open.
//  - Any call may end the process with exit code 0 when the player closes
//    the window.
//  - Keys typed at any time are appended to the queue in order, never lost;
//    so are taps and clicks on the screen (KeyQueue::PushTap), which the
//    queue drops unless it takes them.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/graphics/screen.h"
#include "platform/keys/key_queue.h"

class Backend {
 public:
  virtual ~Backend() = default;

  virtual void OpenDisplay() = 0;
  virtual void CloseDisplay() = 0;
  virtual void Present(const Screen& screen) = 0;

  // Appends the keys typed so far to the queue without waiting.
  virtual void PollKeys(KeyQueue& keys) = 0;
  // Blocks until at least one key is in the queue, or a notice was posted.
  virtual void WaitForKeys(KeyQueue& keys) = 0;
  // Waits the given milliseconds, queueing the keys typed meanwhile.
  virtual void Pause(int milliseconds, KeyQueue& keys) = 0;

  // Console output in UTF-8: standard output, and the error line.
  virtual void WriteOutput(std::string_view utf8) = 0;
  virtual void WriteError(std::string_view utf8) = 0;
  virtual bool OutputIsTerminal() = 0;

  [[noreturn]] virtual void Exit(int code) = 0;

  // Files of the world were replaced all or nothing (platform/files/file_commit.h).
  // A backend whose files live in memory keeps them where they outlast the
  // process now; the others have nothing to do.
  virtual void FilesCommitted() {}

  // The keys the screen showing now answers to (platform/keys/keyboard.h's
  // screen_keys), for a backend that shows keys to tap; the others show none.
  virtual void OfferKeys(std::uint16_t keys) { static_cast<void>(keys); }
};

// Installs the backend every platform operation uses from now on, with a
// clear screen, the default graphics state, no keys queued, a fresh console
// and the display closed.
void UseBackend(Backend& backend);
Backend& TheBackend();

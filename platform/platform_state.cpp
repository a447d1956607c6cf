// The process-wide state of the platform: the screen, the graphics state,
// the key queue, the display and the backend in use.
#include <cassert>

#include "platform/backend.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen.h"
#include "platform/internal.h"

namespace {
GraphicsState gGraphics;
KeyQueue gKeys;
std::uint16_t gOfferedKeys = 0;
ConsoleState gConsole;
bool gDisplayOpen = false;
Backend* gBackend = nullptr;
}  // namespace

Screen theScreen;
GraphicsState& Gfx() { return gGraphics; }
KeyQueue& TheKeyQueue() { return gKeys; }
std::uint16_t& TheOfferedKeys() { return gOfferedKeys; }
ConsoleState& TheConsole() { return gConsole; }
bool DisplayIsOpen() { return gDisplayOpen; }
void SetDisplayOpen(bool open) { gDisplayOpen = open; }

void UseBackend(Backend& backend) {
  gBackend = &backend;
  theScreen = Screen{};
  gGraphics = GraphicsState{};
  gKeys = KeyQueue{};
  gOfferedKeys = 0;
  gConsole = ConsoleState{};
  gDisplayOpen = false;
  ResetNotices();
}

void NotifyFilesCommitted() {
  if (gBackend != nullptr) gBackend->FilesCommitted();
}

Backend& TheBackend() {
  assert(gBackend != nullptr && "UseBackend must come first");
  return *gBackend;
}

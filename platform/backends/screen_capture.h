// The screenshot key of the window: the screen as it is shown, saved as a
// PNG file among the user's pictures, never in the game's world.
#pragma once

#include <ctime>
#include <string>

#include "platform/graphics/screen.h"

struct CaptureResult {
  bool saved = false;
  std::string message;  // the line to tell the user, with its newline
  std::string notice;   // the same for the screen (platform/notices.h)
};

// "macrogame-2026-12-21-05-10-33.png"; from the second attempt on, a
// number before the extension (-2, -3, ...).
std::string CaptureFileName(const std::tm& local, int attempt);

// Saves the screen into directory under a new name of that time. Refused
// without a directory, or when it is the world or lies inside it: a
// picture there would be a file the program never wrote.
CaptureResult SaveScreenCapture(const Screen& screen, const std::string& directory, const std::string& world,
                                const std::tm& local);

// The same with the user's pictures directory, the program's current
// directory as the world and the local time now.
CaptureResult CaptureScreen(const Screen& screen);

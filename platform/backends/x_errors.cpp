#include "platform/backends/x_errors.h"

#include <X11/Xlib.h>

namespace {
XErrorHandler replaced = nullptr;  // set while intercepting
bool ignoring = false;

// mend: leaving on a busy machine now and then ended with exit code 1 and
// no goodbye, when the wake-up message's error came back.
int HandleXError(Display* display, XErrorEvent* error) {
  return ignoring || replaced == nullptr ? 0 : replaced(display, error);
}
}  // namespace

void InterceptXErrors() {
  ignoring = false;
  if (replaced == nullptr) replaced = XSetErrorHandler(HandleXError);
}

void IgnoreXErrors() { ignoring = true; }

void RestoreXErrors() {
  if (replaced != nullptr) XSetErrorHandler(replaced);
  replaced = nullptr;
  ignoring = false;
}

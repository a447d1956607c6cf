// The window's X error handler: an X error goes on to the handler before it,
// except while the window is taken down, and that handler is back after.
#include <gtest/gtest.h>
// After GoogleTest, whose names Xlib's macros (None, Bool) would replace.
#include <X11/Xlib.h>

#include "platform/backends/x_errors.h"

namespace {
int errorsPassedOn = 0;
int CountError(Display*, XErrorEvent*) { return ++errorsPassedOn; }

// Hands the current handler a BadWindow error, as Xlib would.
void RaiseError() {
  const XErrorHandler current = XSetErrorHandler(CountError);
  XSetErrorHandler(current);
  XErrorEvent error{};
  error.error_code = BadWindow;
  current(nullptr, &error);
}
}  // namespace

TEST(XErrors, PassedOnExceptWhileTheWindowIsTakenDown) {
  const XErrorHandler before = XSetErrorHandler(CountError);
  errorsPassedOn = 0;
  InterceptXErrors();
  RaiseError();
  EXPECT_EQ(errorsPassedOn, 1) << "an error of the window's life goes on";
  IgnoreXErrors();
  RaiseError();
  EXPECT_EQ(errorsPassedOn, 1) << "an error of its teardown ends nothing";
  RestoreXErrors();
  EXPECT_EQ(XSetErrorHandler(before), CountError) << "the handler before is back";
}

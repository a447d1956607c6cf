// The real program under an X server of its own: Xvfb with a small window
// manager, the program started in a world directory, its window found,
// read back and driven through the XTest extension as a player's keyboard
// would drive it. Every wait polls and is bounded in time.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using std::chrono::milliseconds;

// Xlib's own types, kept out of this header: its Screen is not the
// program's.
struct _XDisplay;
using XWindow = unsigned long;


// A child process, ended (SIGTERM) and reaped when still running at the end.
class Child {
 public:
  Child() = default;
  // Runs argv[0] (searched on PATH) in dir with the extra environment
  // variables; its output goes to log. keepFd stays open in the child.
  Child(const std::vector<std::string>& argv, const std::filesystem::path& dir,
        const std::vector<std::pair<std::string, std::string>>& env, const std::filesystem::path& log,
        int keepFd = -1);
  Child(Child&& other) noexcept;
  Child& operator=(Child&& other) noexcept;
  ~Child();

  pid_t Pid() const { return pid_; }
  // The exit status once the process ended within the timeout: its exit
  // code, or 128 + the signal that ended it.
  std::optional<int> WaitForExit(milliseconds timeout);
  // Nanoseconds the process has spent on a processor.
  std::uint64_t ProcessorTime() const;
  // The times its threads have gone to sleep in the kernel (voluntary
  // context switches): a count of wake-ups that no load on the machine
  // changes, unlike processor time.
  std::uint64_t Sleeps() const;

 private:
  pid_t pid_ = -1;
};

// Whether a program is on PATH.
bool Installed(const std::string& program);

// What a window shows, as 0xRRGGBB per pixel.
struct WindowImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// How many pixels differ, and where the first one is; -1 when the sizes
// differ or there is no image.
struct Difference {
  long count = 0;
  int x = -1, y = -1;
};
Difference Compare(const WindowImage& got, const WindowImage& want);

class XSession {
 public:
  // Starts Xvfb (1920x1080, 24 bits) on a free display, and evilwm when it is
  // installed; nullopt, with the reason in why, when the server does not
  // come up.
  static std::unique_ptr<XSession> Start(const std::filesystem::path& logDir, std::string& why);
  ~XSession();

  bool HasWindowManager() const { return windowManager_.Pid() > 0; }
  const std::string& DisplayName() const { return name_; }

  // The window of a process is looked up afresh each time: SDL may replace
  // the window it first maps (to give it another visual).
  // Waits until the process has a mapped window, gives it the keyboard
  // focus and puts the pointer on it.
  bool WaitForWindow(pid_t pid, milliseconds timeout);
  // The size of the process's window; 0 x 0 when it has none.
  void WindowSize(pid_t pid, int& width, int& height);
  // What the window shows; empty when there is none.
  WindowImage Grab(pid_t pid);
  // The window's title, and the width and height of the first icon it
  // gives the window manager (_NET_WM_ICON); empty and 0 x 0 without.
  std::string Title(pid_t pid);
  void IconSize(pid_t pid, int& width, int& height);

  // Presses and releases a key given by its X key name ("Return", "KP_Down")
  // in the process's window, with the modifiers given the same way held
  // down around it.
  bool PressKey(pid_t pid, const std::string& name, const std::vector<std::string>& modifiers = {});
  // Gives a letter whose key the server's keyboard lacks (a Cyrillic one)
  // a spare key code: the lower case plain, the upper case with Shift, as
  // a Russian layout types it. Call before the program starts; true when
  // the letter has a key.
  bool MapLetter(const std::string& lowerName, const std::string& upperName);
  // Clicks the left mouse button at (x, y) of the process's window.
  bool Click(pid_t pid, int x, int y);
  // What a window manager sends when the player closes the window.
  bool Close(pid_t pid);

 private:
  XSession() = default;
  std::optional<XWindow> WindowOf(pid_t pid);
  void Focus(XWindow window);
  _XDisplay* display_ = nullptr;
  std::string name_;
  Child server_, windowManager_;
};

// Polls until the check holds or the timeout passes; true when it held.
bool PollUntil(milliseconds timeout, const std::function<bool()>& check);

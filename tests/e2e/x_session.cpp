/*
 * Runs child processes and drives their windows on a private X server. XSession::Start brings up
 * Xvfb, connects to the display it chose and, where evilwm is installed, waits for it to manage
 * the screen; only then is the session handed out. The per-window calls take a pid and go through
 * WindowOf, which searches the window tree again on each call, so no window id is kept between
 * calls. Input goes to whatever has the focus, so PressKey and Click call Focus first. Child owns
 * one process id and gives it up once the process is reaped, and PollUntil is the shared bounded
 * wait.
 */
#include "tests/e2e/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>

Child::Child(const std::vector<std::string>& argv, const std::filesystem::path& dir,
             const std::vector<std::pair<std::string, std::string>>& env, const std::filesystem::path& log,
             int keepFd) {
  pid_ = fork();
  // The parent leaves here with the child's pid, or with -1 when fork failed, which WaitForExit
  // and the destructor treat as no process. Later failures show only as an exit status: 126 for
  // the directory, 127 for the program.
  if (pid_ != 0) return;
  // The child ends with the test, however the test ends.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (chdir(dir.c_str()) != 0) _exit(126);
  for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
  // Opened after chdir, so a relative log path is taken from dir. Appending keeps what an earlier
  // process wrote to the same log.
  const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (out >= 0) {
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
  }
  const int in = open("/dev/null", O_RDONLY);
  if (in >= 0) dup2(in, STDIN_FILENO);
  // Drops the descriptors inherited from the test, such as its X connection and the read end of
  // Start's pipe, along with the originals of the two just duplicated. The default keepFd of -1
  // matches none.
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != keepFd) close(fd);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // Reached only when execvp fails. _exit skips the exit handlers and the unflushed stream buffers
  // copied from the test, which would otherwise run or be written twice.
  _exit(127);
}

// The source gives up its pid, or its destructor would end the process that now belongs here.
Child::Child(Child&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }

// Swapping hands the process held so far to other. When other is a temporary, its destructor ends
// that process at the end of the statement.
Child& Child::operator=(Child&& other) noexcept {
  std::swap(pid_, other.pid_);
  return *this;
}

Child::~Child() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Three seconds to end in an orderly way. SIGKILL cannot be caught, so the waitpid after it may
  // block without a limit.
  if (!WaitForExit(milliseconds(3000))) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

// Reports an exit once: the call that reaps the process also clears pid_, so a later call returns
// nullopt, as it does on a timeout. A process ended by SIGTERM (15) gives 143.
std::optional<int> Child::WaitForExit(milliseconds timeout) {
  if (pid_ <= 0) return std::nullopt;
  std::optional<int> result;
  PollUntil(timeout, [&] {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the process still runs, and the polling goes on.
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // The system may reuse a reaped pid, so forgetting it keeps the destructor from signalling
    // some other process.
    pid_ = -1;
    return true;
  });
  return result;
}

std::uint64_t Child::ProcessorTime() const {
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/schedstat");
  std::uint64_t ns = 0;
  // The first number in schedstat is the time spent running. When the file cannot be opened, ns
  // stays 0.
  stat >> ns;
  return ns;
}

// Adds up the threads that exist now; the count of a thread that has ended drops out of the total.
// Without a task directory the loop has no entries and the result is 0.
std::uint64_t Child::Sleeps() const {
  std::uint64_t total = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/task", error)) {
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      constexpr std::string_view kField = "voluntary_ctxt_switches:";
      // The match must be at the start of the line, as "nonvoluntary_ctxt_switches:" contains the
      // same text.
      if (line.starts_with(kField)) total += std::stoull(line.substr(kField.size()));
    }
  }
  return total;
}

bool Installed(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    // Without a further colon, find returns npos and min turns it into the length. For "/a:/b" the
    // parts are [0,2) and [3,5), then start becomes 6, past the length 5, and the loop ends.
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// The check comes before the clock is read, so a timeout of 0 still makes one check, and another
// always follows the last sleep. The wait can therefore overrun by about 20 ms plus the time of a
// check.
bool PollUntil(milliseconds timeout, const std::function<bool()>& check) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (check()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(20));
  }
}

Difference Compare(const WindowImage& got, const WindowImage& want) {
  Difference d;
  // An empty image is refused even against another empty one, so two failed grabs do not pass as
  // equal.
  if (got.width != want.width || got.height != want.height || got.pixels.empty() ||
      got.pixels.size() != want.pixels.size()) {
    d.count = -1;
    return d;
  }
  for (std::size_t i = 0; i < got.pixels.size(); ++i) {
    if (got.pixels[i] == want.pixels[i]) continue;
    // Only the first difference sets the position. In an image 100 wide, index 250 is x 50, y 2.
    if (d.count++ == 0) {
      d.x = int(i % std::size_t(got.width));
      d.y = int(i / std::size_t(got.width));
    }
  }
  return d;
}

std::unique_ptr<XSession> XSession::Start(const std::filesystem::path& logDir, std::string& why) {
  int fds[2];
  if (pipe(fds) != 0) {
    why = "no pipe for Xvfb's display number";
    return nullptr;
  }
  // Owned from the start, so each early return below runs the destructor and ends whatever was
  // already started.
  std::unique_ptr<XSession> owned(new XSession);
  XSession& session = *owned;
  // -displayfd lets Xvfb pick a free display and report it through the pipe, whose write end must
  // stay open in the child. -noreset keeps the server from resetting when its last client leaves.
  session.server_ = Child({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1920x1080x24", "-nolisten",
                           "tcp", "-noreset"},
                          logDir, {}, logDir / "xvfb.log", fds[1]);
  // With the test's own copy of the write end closed, an Xvfb that dies early gives end of file at
  // once instead of a ten-second wait.
  close(fds[1]);
  // Xvfb writes the number of the display it took once it accepts clients.
  std::string number;
  // The ten seconds apply to each byte, not to the whole number. Reading "99" and a newline makes
  // the display name ":99".
  pollfd ready{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&ready, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    why = "Xvfb did not start (see " + (logDir / "xvfb.log").string() + ")";
    return nullptr;
  }
  session.name_ = ":" + number;
  // Windows come and go while the tree is searched: an error about one
  // that just went is no reason to end the test.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  session.display_ = XOpenDisplay(session.name_.c_str());
  int event, error, major, minor;
  if (session.display_ == nullptr || !XTestQueryExtension(session.display_, &event, &error, &major, &minor)) {
    why = "cannot use the X server on " + session.name_ + " with the XTest extension";
    return nullptr;
  }
  // Without evilwm the session is still usable, and HasWindowManager tells the tests so.
  if (!Installed("evilwm")) return owned;
  // evilwm's own default font is in no package the suite installs; the
  // server's built-in "fixed" always is.
  session.windowManager_ = Child({"evilwm", "-fn", "fixed"}, logDir, {{"DISPLAY", session.name_}}, logDir / "evilwm.log");
  // A program that starts before the window manager has taken the screen
  // believes there is none, and its window is then reparented under it.
  const Atom check = XInternAtom(session.display_, "_NET_SUPPORTING_WM_CHECK", False);
  const bool managed = PollUntil(milliseconds(10000), [&] {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    XGetWindowProperty(session.display_, DefaultRootWindow(session.display_), check, 0, 1, False, XA_WINDOW, &type,
                       &format, &count, &after, &data);
    if (data != nullptr) XFree(data);
    // One item of type XA_WINDOW is asked for, so count is 0 while the root window lacks the
    // property.
    return count == 1;
  });
  if (!managed) {
    why = "evilwm did not take the screen (see " + (logDir / "evilwm.log").string() + ")";
    return nullptr;
  }
  return owned;
}

XSession::~XSession() {
  // The connection goes first, while the server still answers: Xlib ends the whole process when it
  // loses its server. The window manager follows, then the server it depends on.
  if (display_ != nullptr) XCloseDisplay(display_);
  windowManager_ = Child();
  server_ = Child();
}

namespace {
// The client window of pid under w (window managers put it in a frame).
std::optional<Window> FindWindowOf(Display* display, Window w, pid_t pid, Atom pidAtom) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr) {
    const bool match = count == 1 && pid_t(*reinterpret_cast<unsigned long*>(data)) == pid;
    XFree(data);
    if (match) return w;
  }
  Window root, parent, *children = nullptr;
  unsigned int n = 0;
  // A window that went away during the search counts as no match, and the search goes on with its
  // siblings.
  if (!XQueryTree(display, w, &root, &parent, &children, &n)) return std::nullopt;
  std::optional<Window> found;
  for (unsigned int i = 0; i < n && !found; ++i) found = FindWindowOf(display, children[i], pid, pidAtom);
  if (children != nullptr) XFree(children);
  return found;
}
}  // namespace

std::optional<XWindow> XSession::WindowOf(pid_t pid) {
  const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
  const std::optional<Window> window = FindWindowOf(display_, DefaultRootWindow(display_), pid, pidAtom);
  XWindowAttributes attributes;
  // The first window that carries the pid decides. IsViewable also requires its ancestors to be
  // mapped, so a window inside an unmapped frame is not reported.
  if (!window || !XGetWindowAttributes(display_, *window, &attributes) || attributes.map_state != IsViewable)
    return std::nullopt;
  return *window;
}

void XSession::Focus(XWindow window) {
  // The position is relative to the window, so the pointer lands 10 pixels in from its top left
  // corner wherever the window stands.
  XWarpPointer(display_, None, window, 0, 0, 0, 0, 10, 10);
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  XSync(display_, False);
}

bool XSession::WaitForWindow(pid_t pid, milliseconds timeout) {
  std::optional<XWindow> window;
  // The check stores the window it finds, so Focus gets that one without a second search.
  if (!PollUntil(timeout, [&] { return (window = WindowOf(pid)).has_value(); })) return false;
  Focus(*window);
  return true;
}

std::string XSession::Title(pid_t pid) {
  const std::optional<XWindow> window = WindowOf(pid);
  char* name = nullptr;
  if (!window || !XFetchName(display_, *window, &name) || name == nullptr) return {};
  const std::string title = name;
  XFree(name);
  return title;
}

void XSession::IconSize(pid_t pid, int& width, int& height) {
  width = height = 0;
  const std::optional<XWindow> window = WindowOf(pid);
  if (!window) return;
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  const Atom icon = XInternAtom(display_, "_NET_WM_ICON", False);
  // The property starts with the width and height, and the pixels follow. Asking for two items
  // leaves the pixels on the server.
  if (XGetWindowProperty(display_, *window, icon, 0, 2, False, XA_CARDINAL, &type, &format, &count, &after, &data) !=
          Success ||
      data == nullptr)
    return;
  // Format 32 properties come as longs.
  if (count == 2) {
    width = int(reinterpret_cast<unsigned long*>(data)[0]);
    height = int(reinterpret_cast<unsigned long*>(data)[1]);
  }
  XFree(data);
}

void XSession::WindowSize(pid_t pid, int& width, int& height) {
  XWindowAttributes attributes{};
  const std::optional<XWindow> window = WindowOf(pid);
  if (!window || !XGetWindowAttributes(display_, *window, &attributes)) attributes.width = attributes.height = 0;
  width = attributes.width;
  height = attributes.height;
}

WindowImage XSession::Grab(pid_t pid) {
  const std::optional<XWindow> window = WindowOf(pid);
  XWindowAttributes attributes{};
  if (!window || !XGetWindowAttributes(display_, *window, &attributes)) return {};
  WindowImage image{attributes.width, attributes.height, {}};
  XImage* x = XGetImage(display_, *window, 0, 0, unsigned(image.width), unsigned(image.height), AllPlanes, ZPixmap);
  if (x == nullptr) return {};
  image.pixels.resize(std::size_t(image.width) * image.height);
  // Rows are stored from the top without padding: in an image 100 wide, (3, 2) goes to index 203.
  // The mask drops bits above the 24 of colour, so Compare sees colour only.
  for (int y = 0; y < image.height; ++y)
    for (int px = 0; px < image.width; ++px)
      image.pixels[std::size_t(y) * image.width + px] = std::uint32_t(XGetPixel(x, px, y)) & 0xFFFFFF;
  XDestroyImage(x);
  return image;
}

bool XSession::PressKey(pid_t pid, const std::string& name, const std::vector<std::string>& modifiers) {
  const std::optional<XWindow> window = WindowOf(pid);
  if (!window) return false;
  Focus(*window);
  const auto code = [&](const std::string& key) { return XKeysymToKeycode(display_, XStringToKeysym(key.c_str())); };
  std::vector<KeyCode> held;
  for (const std::string& m : modifiers) held.push_back(code(m));
  const KeyCode key = code(name);
  // All names are resolved before the first event is sent, so a refused call leaves no modifier
  // held down. An unknown name and a key the keyboard lacks both give code 0.
  if (key == 0 || std::count(held.begin(), held.end(), KeyCode{0}) > 0) return false;
  for (const KeyCode k : held) XTestFakeKeyEvent(display_, k, True, CurrentTime);
  XTestFakeKeyEvent(display_, key, True, CurrentTime);
  XTestFakeKeyEvent(display_, key, False, CurrentTime);
  // Released in reverse order: Control_L and Shift_L go down in that order, and Shift_L comes up
  // first.
  for (auto k = held.rbegin(); k != held.rend(); ++k) XTestFakeKeyEvent(display_, *k, False, CurrentTime);
  XSync(display_, False);
  return true;
}

bool XSession::Click(pid_t pid, int x, int y) {
  const std::optional<XWindow> window = WindowOf(pid);
  if (!window) return false;
  Focus(*window);
  // Focus has left the pointer at (10, 10). The button events carry no position and act where the
  // pointer is, so it must move before them.
  XWarpPointer(display_, None, *window, 0, 0, 0, 0, x, y);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XSync(display_, False);
  return true;
}

bool XSession::MapLetter(const std::string& lowerName, const std::string& upperName) {
  const KeySym lower = XStringToKeysym(lowerName.c_str()), upper = XStringToKeysym(upperName.c_str());
  if (lower == NoSymbol || upper == NoSymbol) return false;
  // A letter that already has a key is left alone, so repeated calls use up no further codes.
  if (XKeysymToKeycode(display_, lower) != 0) return true;
  int first = 0, last = 0, perCode = 0;
  XDisplayKeycodes(display_, &first, &last);
  KeySym* map = XGetKeyboardMapping(display_, KeyCode(first), last - first + 1, &perCode);
  if (map == nullptr || perCode < 2) return false;
  // The highest code without a symbol: the low ones are the real keys.
  int spare = 0;
  for (int code = last; code >= first && spare == 0; --code) {
    // Each code has perCode symbols in a row: with first 8 and perCode 7, code 10 starts at index
    // 14.
    const KeySym* syms = map + std::size_t(code - first) * perCode;
    if (std::all_of(syms, syms + perCode, [](KeySym k) { return k == NoSymbol; })) spare = code;
  }
  XFree(map);
  if (spare == 0) return false;
  // Index 0 is the plain symbol and index 1 the one with Shift, hence the need for at least two
  // per code. The code is then no longer empty, so the next letter gets another.
  std::vector<KeySym> syms(std::size_t(perCode), NoSymbol);
  syms[0] = lower;
  syms[1] = upper;
  XChangeKeyboardMapping(display_, spare, perCode, syms.data(), 1);
  XSync(display_, False);
  return XKeysymToKeycode(display_, lower) == spare;
}

// True means the request was sent, not that the window closed. The program decides what to do with
// it, and Child::WaitForExit shows whether it ended.
bool XSession::Close(pid_t pid) {
  const std::optional<XWindow> window = WindowOf(pid);
  if (!window) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = *window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window,
  // whatever events that client selected.
  XSendEvent(display_, *window, False, NoEventMask, &event);
  XSync(display_, False);
  return true;
}

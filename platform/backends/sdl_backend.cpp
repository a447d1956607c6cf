#include "platform/backends/sdl_backend.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/backends/screen_capture.h"
#include "platform/backends/window_pixels.h"
#include "platform/backends/x_errors.h"
#include "platform/keys/sdl_keys.h"
#include "platform/notices.h"

namespace {

// The video drivers that show a window to someone, unless SDL_VIDEODRIVER
// names others: without a display SDL would otherwise draw off screen.
// Wayland is left out when it has no socket to find, so that its library
// adds no complaint of its own to the one line saying there is no window.
const char* VisibleVideoDrivers() {
  const bool wayland = std::getenv("WAYLAND_DISPLAY") || std::getenv("XDG_RUNTIME_DIR");
  return wayland ? "x11,wayland,KMSDRM" : "x11,KMSDRM";
}

// The window and the last frame shown in it. The frame is drawn, scaled
// and between its bars, into a texture of the window's own size and pixel
// format, so that the renderer only copies it: no scaling, no blending, no
// conversion. The texture and the screen copy let the window be repainted
// and resized without the program.
class SdlDisplay {
 public:
  explicit SdlDisplay(const WindowOptions& options) : options_(options) {}

  bool IsOpen() const { return window_ != nullptr; }
  // The frame in the window now.
  const Screen& Shown() const { return shown_; }

  // The screen's pixel under a point of the window, in the window's own
  // units (which a high-density display has fewer of than pixels).
  std::optional<Point> ScreenPixel(int x, int y) const {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (windowWidth < 1 || windowHeight < 1) return std::nullopt;
    return ScreenPixelAt(place_, double(x) * textureWidth_ / windowWidth, double(y) * textureHeight_ / windowHeight);
  }
  // Whether SDL can block until an event comes; other drivers (the dummy
  // one, the console's) would have SDL poll, so the backend naps instead.
  bool CanWaitForEvents() const { return canWait_; }
  // Whether any key can come at all: the dummy and off-screen drivers have
  // no keyboard, so a wait there sleeps until its deadline.
  bool HasKeyboard() const { return hasKeyboard_; }

  // Returns false, with the SDL error pending, when there is no display.
  bool Open() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, VisibleVideoDrivers());
    // Ctrl+C in the terminal keeps ending the process as it always does.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    InterceptXErrors();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (options_.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow("macrogame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.size.width,
                               options_.size.height, flags);
    if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) return false;
    SetIcon();
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    canWait_ = driver == "x11" || driver == "wayland";
    hasKeyboard_ = driver != "dummy" && driver != "offscreen";
    ChooseFormat();
    // Until the first frame the window is black.
    shown_.pixels.fill(0);
    if (!FitTexture()) return false;
    Show();
    SDL_StartTextInput();
    return true;
  }

  // An X error of taking the window down ends nothing: the process goes on
  // to its goodbye and its exit code.
  void Close() {
    IgnoreXErrors();
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    RestoreXErrors();
  }

  void Present(const Screen& screen) {
    shown_.pixels = screen.pixels;
    if (FitTexture()) {
      Draw();
      Show();
    }
  }

  // Shows the kept frame again, as the window now is.
  void Repaint() {
    if (FitTexture()) Show();
  }

  void ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

 private:
  void SetIcon() {
    const WindowIcon& icon = options_.icon;
    if (icon.size <= 0 || icon.argb.size() != std::size_t(icon.size) * std::size_t(icon.size)) return;
    // SDL only reads the pixels while setting the icon.
    void* pixels = const_cast<std::uint32_t*>(icon.argb.data());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, icon.size, icon.size, 32, 4 * icon.size, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
  }

  // The window's own format when the renderer takes it for textures (no
  // conversion when copying), else one that every renderer takes.
  void ChooseFormat() {
    format_ = SDL_PIXELFORMAT_ARGB8888;
    const Uint32 window = SDL_GetWindowPixelFormat(window_);
    SDL_RendererInfo info;
    if (SDL_BYTESPERPIXEL(window) == 4 && !SDL_ISPIXELFORMAT_INDEXED(window) &&
        SDL_GetRendererInfo(renderer_, &info) == 0 &&
        std::count(info.texture_formats, info.texture_formats + info.num_texture_formats, window) > 0)
      format_ = window;
    SDL_PixelFormat* pixel = SDL_AllocFormat(format_);
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
      colours[i] = SDL_MapRGBA(pixel, Uint8(kEgaPalette[i] >> 16), Uint8(kEgaPalette[i] >> 8), Uint8(kEgaPalette[i]),
                               255);
    SDL_FreeFormat(pixel);
    palette_ = MakePixelPalette(colours);
  }

  // Makes the texture the size of the window again when the window changed,
  // black with the kept frame drawn in. False when there is nothing to show.
  bool FitTexture() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (texture_ != nullptr && width == textureWidth_ && height == textureHeight_) return true;
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    if (width < 1 || height < 1) return false;
    texture_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture_ == nullptr) return false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    textureWidth_ = width;
    textureHeight_ = height;
    place_ = PlacePicture(width, height);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return false;
    for (int y = 0; y < height; ++y)
      std::fill_n(reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + std::ptrdiff_t{y} * pitch),
                  width, palette_.colours[0]);
    SDL_UnlockTexture(texture_);
    Draw();
    return true;
  }

  // The kept frame into the picture's part of the texture; the bars stay.
  void Draw() {
    if (place_.width == 0) return;
    const SDL_Rect rect{place_.x, place_.y, place_.width, place_.height};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &rect, &pixels, &pitch) != 0) return;
    ScaleScreen(shown_, palette_, place_.width, place_.height, static_cast<std::uint32_t*>(pixels), pitch);
    SDL_UnlockTexture(texture_);
  }

  void Show() {
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  WindowOptions options_;
  bool canWait_ = false;
  bool hasKeyboard_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  Uint32 format_ = SDL_PIXELFORMAT_ARGB8888;
  PixelPalette palette_;
  PicturePlace place_;
  Screen shown_;
};

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(const WindowOptions& options) : display_(options) {}

  void OpenDisplay() override {
    if (display_.Open()) return;
    WriteError(std::string("macrogame: cannot open a window: ") + SDL_GetError() + "\n");
    Exit(1);
  }

  void CloseDisplay() override { display_.Close(); }

  void Present(const Screen& screen) override { display_.Present(screen); }

  void PollKeys(KeyQueue& keys) override {
    if (!display_.IsOpen()) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, keys);
    repeat_.Deliver(SDL_GetTicks64(), keys);
  }

  void WaitForKeys(KeyQueue& keys) override {
    if (!display_.IsOpen()) {
      WriteError("macrogame: cannot read the keyboard without a window\n");
      Exit(1);
    }
    Wait(std::nullopt, keys);
  }

  void Pause(int milliseconds, KeyQueue& keys) override {
    // Without a window there are no events to handle meanwhile.
    if (!display_.IsOpen()) return SDL_Delay(Uint32(milliseconds));
    Wait(SDL_GetTicks64() + Uint64(milliseconds), keys);
  }

  void WriteOutput(std::string_view utf8) override { Write(stdout, utf8); }
  void WriteError(std::string_view utf8) override { Write(stderr, utf8); }
  bool OutputIsTerminal() override { return isatty(STDOUT_FILENO) == 1; }

  [[noreturn]] void Exit(int code) override {
    std::fflush(stdout);
    if (display_.IsOpen()) display_.Close();
    SDL_Quit();
    std::exit(code);
  }

 private:
  static void Write(std::FILE* stream, std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stream);
    std::fflush(stream);
  }

  // Handles events until the deadline, or without one until a key is
  // queued, sleeping in between: until an event comes where the video
  // driver can wait for one, else in short naps (SDL itself would poll).
  void Wait(std::optional<Uint64> deadline, KeyQueue& keys) {
    for (;;) {
      PollKeys(keys);
      const Uint64 now = SDL_GetTicks64();
      if (deadline ? now >= *deadline : !keys.Empty() || NoticeWaiting()) return;
      std::optional<Uint64> until = deadline;
      if (const auto due = repeat_.NextDue()) until = std::min(until.value_or(*due), *due);
      const int timeout = until ? int(std::min<Uint64>(*until > now ? *until - now : 0, kLongestWaitMs)) : -1;
      if (!display_.HasKeyboard()) {
        SDL_Delay(timeout < 0 ? kNoKeyboardNapMs : Uint32(timeout));
        continue;
      }
      if (!display_.CanWaitForEvents()) {
        SDL_Delay(timeout < 0 ? kNapMs : Uint32(std::min(timeout, kNapMs)));
        continue;
      }
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, timeout)) {
        Handle(event, keys);
      } else if (timeout < 0) {
        WriteError(std::string("macrogame: cannot read the keyboard: ") + SDL_GetError() + "\n");
        Exit(1);
      }
    }
  }

  void Handle(const SDL_Event& event, KeyQueue& keys) {
    switch (event.type) {
      case SDL_QUIT:
        EndAtOnce();
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) EndAtOnce();
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          display_.Repaint();
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) repeat_.Stop();
        break;
      case SDL_KEYDOWN:
        // The window system's own repeat, and the text it types, give way
        // to the DOS keyboard's.
        textOfRepeat_ = event.key.repeat != 0;
        if (textOfRepeat_) break;
        if (IsAltEnter(event.key.keysym)) {
          repeat_.Press(event.key.keysym.scancode, {}, SDL_GetTicks64());
          display_.ToggleFullScreen();
        } else if (event.key.keysym.scancode == SDL_SCANCODE_PRINTSCREEN) {
          // The window's own key: the program never sees it, and a key it
          // repeats goes on repeating.
          const CaptureResult capture = CaptureScreen(display_.Shown());
          WriteOutput(capture.message);
          PostNotice(capture.notice);
        } else {
          const KeyCodes codes = KeyPressCodes(event.key.keysym);
          Queue(codes, keys);
          repeat_.Press(event.key.keysym.scancode, codes, SDL_GetTicks64());
        }
        break;
      case SDL_KEYUP:
        repeat_.Release(event.key.keysym.scancode);
        break;
      case SDL_MOUSEBUTTONDOWN:
        // A click, or a touch as SDL makes it one; the key queue takes it
        // in play mode only.
        if (event.button.button != SDL_BUTTON_LEFT) break;
        if (const std::optional<Point> pixel = display_.ScreenPixel(event.button.x, event.button.y)) keys.PushTap(*pixel);
        break;
      case SDL_TEXTINPUT: {
        if (textOfRepeat_) break;
        const KeyCodes codes = TypedTextCodes(event.text.text);
        Queue(codes, keys);
        repeat_.AddCodes(codes);
        break;
      }
    }
  }

  // The player closed the window: the process ends at once with exit code
  // 0, leaving the window to the window system. Taking SDL down here would
  // race the wake-up message SDL has just sent to the window, on a second
  // X connection, against the window's destruction; the X error that loses
  // the race ends the process through Xlib with exit code 1.
  [[noreturn]] static void EndAtOnce() {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
  }

  static void Queue(const KeyCodes& codes, KeyQueue& keys) {
    for (const std::uint8_t code : codes) keys.Push(code);
  }

  static bool IsAltEnter(const SDL_Keysym& key) {
    return (key.mod & KMOD_ALT) != 0 && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER);
  }

  // A nap where the video driver cannot wait for events, and the longest
  // single wait for one.
  static constexpr int kNapMs = 10;
  // Without a keyboard nothing ends a wait for keys but the process's end.
  static constexpr Uint32 kNoKeyboardNapMs = 1000;
  static constexpr Uint64 kLongestWaitMs = 1 << 30;

  SdlDisplay display_;
  KeyRepeat repeat_;
  bool textOfRepeat_ = false;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(WindowOptions options) { return std::make_unique<SdlBackend>(options); }

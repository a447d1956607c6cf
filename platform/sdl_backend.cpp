#include "platform/sdl_backend.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl_keys.h"

namespace {

// Each screen pixel is a 2x2 block of the window as it opens.
constexpr int kWindowScale = 2;

// The video drivers that show a window to someone, unless SDL_VIDEODRIVER
// names others: without a display SDL would otherwise draw off screen.
// Wayland is left out when it has no socket to find, so that its library
// adds no complaint of its own to the one line saying there is no window.
const char* VisibleVideoDrivers() {
  const bool wayland = std::getenv("WAYLAND_DISPLAY") || std::getenv("XDG_RUNTIME_DIR");
  return wayland ? "x11,wayland,KMSDRM" : "x11,KMSDRM";
}

// The window and the last frame shown in it. The frame stays in the
// texture, so the window can be repainted without the program.
class SdlDisplay {
 public:
  bool IsOpen() const { return window_ != nullptr; }

  // Returns false, with the SDL error pending, when there is no display.
  bool Open() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, VisibleVideoDrivers());
    // Ctrl+C in the terminal keeps ending the process as it always does.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    window_ = SDL_CreateWindow("macrogame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth * kWindowScale, kScreenHeight * kWindowScale,
                               SDL_WINDOW_RESIZABLE);
    if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ != nullptr)
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   kScreenWidth, kScreenHeight);
    if (texture_ == nullptr) return false;
    // Until the first frame the window is black.
    rgb_.assign(rgb_.size(), kEgaPalette[0]);
    Show();
    SDL_StartTextInput();
    return true;
  }

  void Close() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Present(const Screen& screen) {
    ConvertToRgb(screen, rgb_.data());
    Show();
  }

  // Paints the kept frame again, as the window is now: the largest integer
  // scale of 640x350 that fits (scaled down in a smaller window), centred
  // between black bars.
  void Repaint() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const double fit = std::min(double(width) / kScreenWidth, double(height) / kScreenHeight);
    const double scale = fit >= 1 ? std::floor(fit) : fit;
    SDL_Rect target;
    target.w = int(kScreenWidth * scale);
    target.h = int(kScreenHeight * scale);
    target.x = (width - target.w) / 2;
    target.y = (height - target.h) / 2;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
  }

  void ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

 private:
  void Show() {
    SDL_UpdateTexture(texture_, nullptr, rgb_.data(), kScreenWidth * sizeof(std::uint32_t));
    Repaint();
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<std::uint32_t> rgb_ = std::vector<std::uint32_t>(kScreenWidth * kScreenHeight);
};

class SdlBackend final : public Backend {
 public:
  void OpenDisplay() override {
    if (display_.Open()) return;
    WriteError(std::string("macrogame: cannot open a window: ") + SDL_GetError() + "\n");
    Exit(1);
  }

  void CloseDisplay() override { display_.Close(); }

  void Present(const Screen& screen) override { display_.Present(screen); }

  void PollKeys(KeyQueue& keys) override {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, keys);
  }

  void WaitForKeys(KeyQueue& keys) override {
    SDL_Event event;
    while (keys.Empty()) {
      if (!SDL_WaitEvent(&event)) {
        WriteError(std::string("macrogame: cannot read the keyboard: ") + SDL_GetError() + "\n");
        Exit(1);
      }
      Handle(event, keys);
    }
  }

  void Pause(int milliseconds, KeyQueue& keys) override {
    // Without a window there are no events to handle meanwhile.
    if (!display_.IsOpen()) {
      SDL_Delay(milliseconds);
      return;
    }
    const Uint64 deadline = SDL_GetTicks64() + milliseconds;
    for (Uint64 now = SDL_GetTicks64(); now < deadline; now = SDL_GetTicks64()) {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, int(deadline - now))) Handle(event, keys);
    }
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

  void Handle(const SDL_Event& event, KeyQueue& keys) {
    switch (event.type) {
      case SDL_QUIT:
        Exit(0);
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) Exit(0);
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          display_.Repaint();
        break;
      case SDL_KEYDOWN:
        if (IsAltEnter(event.key.keysym)) {
          if (!event.key.repeat) display_.ToggleFullScreen();
        } else {
          QueueKeyPress(event.key.keysym.sym, keys);
        }
        break;
      case SDL_TEXTINPUT:
        QueueTypedText(event.text.text, keys);
        break;
    }
  }

  static bool IsAltEnter(const SDL_Keysym& key) {
    return (key.mod & KMOD_ALT) != 0 && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER);
  }

  SdlDisplay display_;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

#include "platform/backends/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/backends/web_world.h"
#include "platform/backends/window_pixels.h"
#include "platform/keys/web_keys.h"

namespace {

// The page's side: what it shows and how long the program sleeps. The
// figures kept in Module.macrogame (macrogame.html) are for the page's
// tests: frames painted, when the first one was and the first after the
// last key, keys typed, and the keys typed by the time the program last
// waited for one with none queued.
// clang-format off
EM_JS(void, PaintCanvas, (const std::uint32_t* pixels, int width, int height), {
  // One canvas pixel on one pixel of the display, centred on whole pixels
  // in the page's area for the picture; placed before it is resized, so
  // that it never reaches beyond the page (which a phone would widen).
  const canvas = Module.canvas;
  const ratio = window.devicePixelRatio || 1;
  const area = Module.macrogame.area();
  canvas.style.width = (width / ratio) + "px";
  canvas.style.height = (height / ratio) + "px";
  canvas.style.left = (area.left + Math.floor((area.width * ratio - width) / 2) / ratio) + "px";
  canvas.style.top = (area.top + Math.floor((area.height * ratio - height) / 2) / ratio) + "px";
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
  canvas.getContext("2d").putImageData(image, 0, 0);
  const state = Module.macrogame;
  const now = performance.now();
  state.frames++;
  if (state.firstFrameMs === null) state.firstFrameMs = now;
  if (state.keyFrameMs === null) state.keyFrameMs = now;
});

EM_JS(int, AreaWidth, (), { return Math.floor(Module.macrogame.area().width * (window.devicePixelRatio || 1)); });
EM_JS(int, AreaHeight, (), { return Math.floor(Module.macrogame.area().height * (window.devicePixelRatio || 1)); });

// Until a key comes (the page calls Module.macrogame.wake) or the timeout
// in milliseconds passes; a negative timeout has none. Counts the waits for
// a key that found no key, for the page's tests.
EM_ASYNC_JS(void, SleepUntilWoken, (double timeoutMs, int waitingForKey), {
  const state = Module.macrogame;
  if (waitingForKey) state.keyWaits = state.keysTyped;
  await new Promise(resolve => {
    const timer = timeoutMs >= 0 ? setTimeout(() => state.wake(), timeoutMs) : null;
    state.wake = () => {
      if (timer !== null) clearTimeout(timer);
      state.wake = () => {};
      resolve();
    };
  });
});

EM_JS(void, WakeProgram, (int keyPressed), {
  const state = Module.macrogame;
  if (keyPressed) {
    state.keysTyped++;
    state.keyFrameMs = null;
  }
  state.wake();
});

EM_JS(void, ToggleFullScreen, (), {
  if (document.fullscreenElement) document.exitFullscreen();
  else Module.canvas.requestFullscreen();
});

EM_JS(void, ReportExit, (int code), { Module.macrogame.onExit(code); });

// The keys the screen answers to (platform/keys/keyboard.h), for the page's
// keys to tap.
EM_JS(void, ShowKeys, (int keys), { Module.macrogame.offerKeys(keys); });

EM_ASYNC_JS(void, SleepForGood, (), { await new Promise(() => {}); });
// clang-format on

std::uint64_t Now() { return static_cast<std::uint64_t>(emscripten_get_now()); }

// The canvas is the picture alone, as large as fits the page's area for it
// (platform/backends/window_pixels.h: a whole scale where that loses little; black
// around it, the page's own), in the EGA colours as the canvas's bytes
// R, G, B, A take them.
class CanvasDisplay {
 public:
  CanvasDisplay() {
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
      const std::uint32_t argb = kEgaPalette[i];
      colours[i] = 0xFF000000u | (argb & 0xFFu) << 16 | (argb & 0xFF00u) | (argb >> 16 & 0xFFu);
    }
    palette_ = MakePixelPalette(colours);
    shown_.pixels.fill(0);
  }

  void Present(const Screen& screen) {
    shown_.pixels = screen.pixels;
    Paint();
  }

  // Paints the kept frame again, as the page now is.
  void Paint() {
    place_ = FitPicture(AreaWidth(), AreaHeight());
    const PicturePlace& place = place_;
    if (place.width < 1 || place.height < 1) return;
    pixels_.resize(std::size_t(place.width) * std::size_t(place.height));
    ScaleScreen(shown_, palette_, place.width, place.height, pixels_.data(), place.width * 4);
    PaintCanvas(pixels_.data(), place.width, place.height);
  }

  // The screen's pixel under a point of the canvas, in the page's pixels
  // from its top left; none off the picture.
  std::optional<Point> ScreenPixel(double x, double y) const {
    const double ratio = emscripten_get_device_pixel_ratio();
    return ScreenPixelAt(place_, place_.x + x * ratio, place_.y + y * ratio);
  }

 private:
  PicturePlace place_;
  PixelPalette palette_;
  Screen shown_;
  std::vector<std::uint32_t> pixels_;
};

class WebBackend final : public Backend {
 public:
  WebBackend() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &WebBackend::OnKeyDown);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &WebBackend::OnKeyUp);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebBackend::OnBlur);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebBackend::OnResize);
    emscripten_set_mousedown_callback("#screen", this, true, &WebBackend::OnMouseDown);
    emscripten_set_touchstart_callback("#screen", this, true, &WebBackend::OnTouchStart);
    typed_.tapsTaken = true;  // the program's own queue drops them unless it takes them
  }

  void OpenDisplay() override {
    open_ = true;
    display_.Paint();
  }
  void CloseDisplay() override { open_ = false; }
  void Present(const Screen& screen) override { display_.Present(screen); }

  void PollKeys(KeyQueue& keys) override {
    typed_.MoveTo(keys);
    repeat_.Deliver(Now(), keys);
  }

  void WaitForKeys(KeyQueue& keys) override {
    for (;;) {
      PollKeys(keys);
      if (!keys.Empty()) return;
      const std::optional<std::uint64_t> due = repeat_.NextDue();
      SleepUntilWoken(due ? double(*due - std::min(*due, Now())) : -1.0, 1);
    }
  }

  void Pause(int milliseconds, KeyQueue& keys) override {
    const std::uint64_t deadline = Now() + std::uint64_t(milliseconds);
    for (;;) {
      PollKeys(keys);
      const std::uint64_t now = Now();
      if (now >= deadline) return;
      const std::uint64_t until = std::min(deadline, repeat_.NextDue().value_or(deadline));
      SleepUntilWoken(double(until - std::min(until, now)), 0);
    }
  }

  // The browser's console takes lines; standard output and error are line
  // buffered on it.
  void WriteOutput(std::string_view utf8) override { Write(stdout, utf8); }
  void WriteError(std::string_view utf8) override { Write(stderr, utf8); }
  bool OutputIsTerminal() override { return false; }
  void FilesCommitted() override { KeepWebWorld(); }
  void OfferKeys(std::uint16_t keys) override { ShowKeys(keys); }

  [[noreturn]] void Exit(int code) override {
    std::fflush(stdout);
    std::fflush(stderr);
    open_ = false;
    ReportExit(code);
    // The page stays, showing the last frame; the program's stack sleeps
    // for good, with no key to wake it.
    for (;;) SleepForGood();
  }

 private:
  static void Write(std::FILE* stream, std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stream);
    std::fflush(stream);
  }

  // The page's key presses; true keeps the browser from acting on them too
  // (Backspace, Tab, F-keys...). The browser's own repeat gives way to the
  // DOS keyboard's.
  static EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* self) {
    auto& backend = *static_cast<WebBackend*>(self);
    const BrowserKey press{.code = event->code, .key = event->key,
                           .ctrl = event->ctrlKey != 0, .alt = event->altKey != 0, .meta = event->metaKey != 0};
    if (event->repeat) return backend.open_;
    if (press.alt && (press.code == "Enter" || press.code == "NumpadEnter")) {
      backend.repeat_.Press(BrowserKeyId(press.code), {}, Now());
      ToggleFullScreen();
      return true;
    }
    if (!backend.open_) return false;
    const KeyCodes codes = BrowserKeyCodes(press);
    for (const std::uint8_t code : codes) backend.typed_.Push(code);
    backend.repeat_.Press(BrowserKeyId(press.code), codes, Now());
    WakeProgram(1);
    return !codes.empty();
  }

  static EM_BOOL OnKeyUp(int, const EmscriptenKeyboardEvent* event, void* self) {
    static_cast<WebBackend*>(self)->repeat_.Release(BrowserKeyId(event->code));
    return false;
  }

  static EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebBackend*>(self)->repeat_.Stop();
    return false;
  }

  // A tap or a click on the picture is the screen's pixel under it; a touch
  // taken here makes no click of its own after it.
  void Tap(double x, double y) {
    if (!open_) return;
    const std::optional<Point> pixel = display_.ScreenPixel(x, y);
    if (!pixel) return;
    typed_.PushTap(*pixel);
    WakeProgram(1);
  }

  static EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* event, void* self) {
    if (event->button == 0) static_cast<WebBackend*>(self)->Tap(double(event->targetX), double(event->targetY));
    return false;
  }

  static EM_BOOL OnTouchStart(int, const EmscriptenTouchEvent* event, void* self) {
    for (int i = 0; i < event->numTouches; ++i)
      if (event->touches[i].isChanged)
        static_cast<WebBackend*>(self)->Tap(double(event->touches[i].targetX), double(event->touches[i].targetY));
    return true;
  }

  static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebBackend*>(self)->display_.Paint();
    return false;
  }

  CanvasDisplay display_;
  KeyQueue typed_;
  KeyRepeat repeat_;
  bool open_ = false;
};

}  // namespace

std::unique_ptr<Backend> MakeWebBackend() { return std::make_unique<WebBackend>(); }

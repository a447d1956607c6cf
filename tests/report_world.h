// Report files for the report screens: the demo world's "Headers.Rep" and a
// "Reports.prz" of chosen values, the frames at every wait for a key, and
// the checks of texts over the halftone background of the pages.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "data/game_state.h"
#include "model/real48_encoder.h"
#include "platform/graphics/font.h"
#include "platform/keys/keyboard.h"
#include "reports/report_tables.h"
#include "tests/headless_fixture.h"
#include "ui/panels.h"
#include "world/report_headers.h"

class ReportWorldTest : public HeadlessTest {
 protected:
  using Bytes = std::vector<std::uint8_t>;

  void SetUp() override {
    backend = HeadlessBackend();  // no keys left from an earlier case
    HeadlessTest::SetUp();
    gameState = {};
    frames.clear();
    WriteFile("Headers.Rep", HeaderFile());
    backend.onWait = [this](const Screen& frame) { frames.push_back(frame); };
  }
  void TearDown() override {
    gameState = {};
    HeadlessTest::TearDown();
  }

  // value(month, i) is value i of the month's record.
  static Bytes ReportBytes(int values, const std::function<double(int, int)>& value) {
    Bytes file;
    for (int v = 0; v < values; ++v) {
      const Real48 real = EncodeReal48(value(v / kMonthValues, v % kMonthValues));
      file.insert(file.end(), real.begin(), real.end());
    }
    return file;
  }
  // Every value of the first ten of a record tells its month and its place;
  // none is wider than the columns of the decision history.
  static double Marked(int month, int i) { return 10 * month + i; }
  void WriteReports(int months) { WriteFile("Reports.prz", ReportBytes(months * kMonthValues, Marked)); }

  static std::uint8_t FramePixel(const Screen& frame, int x, int y) { return frame.pixels[y * kScreenWidth + x]; }

  // The background of the pages: the halftone pattern in the given colour.
  static std::uint8_t Halftone(int x, int y, std::uint8_t colour = 1) {
    return (HalftonePattern[static_cast<std::size_t>(y % 8)] >> (7 - x % 8)) & 1 ? colour : 0;
  }

  // Whether every pixel of the text's box at (x, y), magnification size,
  // passes: pass(pixel, whether the glyph sets it, x, y).
  template <typename Pass>
  static bool EveryTextPixel(const Screen& frame, int x, int y, std::string_view text, int size, Pass pass) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const Glyph8x8& g = kFont8x8[static_cast<std::uint8_t>(text[i])];
      for (int py = 0; py < 8 * size; ++py)
        for (int px = 0; px < 8 * size; ++px) {
          const int sx = x + 8 * size * static_cast<int>(i) + px, sy = y + py;
          if (!pass(FramePixel(frame, sx, sy), (g[static_cast<std::size_t>(py / size)] >> (7 - px / size)) & 1, sx, sy))
            return false;
        }
    }
    return true;
  }

  // Exactly the text at (x, y): its glyph pixels in colour, every other
  // pixel of its box the halftone background in the given colour.
  static bool ShowsText(const Screen& frame, int x, int y, std::string_view text, std::uint8_t colour, int size = 1,
                        std::uint8_t halftone = 1) {
    return EveryTextPixel(frame, x, y, text, size, [&](std::uint8_t p, bool set, int sx, int sy) {
      return p == (set ? colour : Halftone(sx, sy, halftone));
    });
  }
  // The text over lines: its glyph pixels in colour, no other pixel of its
  // box in that colour.
  static bool ShowsTextOverLines(const Screen& frame, int x, int y, std::string_view text, std::uint8_t colour) {
    return EveryTextPixel(frame, x, y, text, 1, [&](std::uint8_t p, bool set, int, int) { return (p == colour) == set; });
  }

  // Nothing but the background inside the rectangle.
  static bool Blank(const Screen& frame, const Rect& r) {
    for (int y = r.y1; y <= r.y2; ++y)
      for (int x = r.x1; x <= r.x2; ++x)
        if (FramePixel(frame, x, y) != Halftone(x, y)) return false;
    return true;
  }

  void PressExtended(std::initializer_list<std::uint8_t> scanCodes) {
    for (const std::uint8_t s : scanCodes) backend.ScriptExtended(s);
  }

  std::vector<Screen> frames;  // at every wait for a key
};

// The President's history: the empty screen, the charts of one and of
// several cycles, the table's rows and value formats, and the records the
// layout has no room for.
#include "start/history_screen.h"

#include "data/history_file.h"
#include "platform/cp866.h"
#include "platform/heap.h"
#include "tests/screen_text.h"
#include "tests/scripted_keys.h"
#include "tests/title_world.h"

namespace {
constexpr std::array<Rect, 4> kFrames = {{{60, 55, 305, 115}, {375, 55, 620, 115}, {60, 145, 305, 205}, {375, 145, 620, 205}}};
constexpr std::array<int, 11> kX = {15, 85, 165, 220, 275, 330, 385, 440, 495, 560, 625};
constexpr int kDataTop = 265, kTableBottom = 333;
constexpr std::array<std::uint8_t, 5> kColours = {11, 14, 9, 10, 12};

int RowTop(int row) { return kDataTop + 7 + 12 * (row - 1); }
// Slot i of the time axis in a 245-pixel frame of 47 intervals: the first
// ten are 6 pixels wide, the others 5.
int SlotX(const Rect& f, int i) { return f.x1 + 5 * i + std::min(i, 10); }

// Pixels of the colour in (x1, y1)-(x2, y2), inclusive.
int Count(const Screen& frame, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += FramePixel(frame, x, y) == colour;
  return n;
}
int Count(const Screen& frame, const Rect& r, std::uint8_t colour) { return Count(frame, r.x1, r.y1, r.x2, r.y2, colour); }
int Area(const Rect& r) { return (r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1); }

// A cycle whose every played month holds the same four values.
Bytes SteadyCycle(int monthCount, std::array<double, 4> values) {
  return CycleBytes(monthCount, [=](int s, int) { return values[static_cast<std::size_t>(s)]; });
}
}  // namespace

class HistoryScreenTest : public TitleWorldTest {
 protected:
  void SetUp() override {
    TitleWorldTest::SetUp();
    gameState.playerDir = "PRS1\\";
    std::filesystem::create_directory(dir / "PRS1");
    backend.onWait = [this](const Screen& frame) { frames.push_back(frame); };
  }

  // Shows the history file made of these bytes until Esc; the screen.
  Screen Show(const Bytes& history) {
    WriteFile("PRS1/PlHis.prz", history);
    frames.clear();
    backend.Script(key::kEsc);
    const std::size_t heap = MaxAvail();
    EXPECT_EQ(Run(ShowHistory), -1);
    EXPECT_EQ(MaxAvail(), heap) << "every record released";
    EXPECT_EQ(historyFile.handle, -1) << "the file closed";
    return frames.empty() ? Screen{} : frames.back();
  }

  // The table row's texts: the months, then each value right-aligned at
  // its column's line.
  static bool RowShows(const Screen& frame, int row, std::string_view months, const std::vector<std::string>& values) {
    bool shows = ShowsText(frame, kX[2] - 14 - 16, RowTop(row), months, 0, 7);
    for (std::size_t i = 0; i < values.size(); ++i) {
      const int right = kX[i + 3] - 4;
      shows = shows && ShowsText(frame, right - 8 * static_cast<int>(values[i].size()), RowTop(row), values[i], 0, 7);
    }
    return shows;
  }
  // Nothing but the grey fill and the column lines right of the months.
  static bool RowIsBlank(const Screen& frame, int row) {
    // 459 pixels across, less the seven column lines, over 8 rows.
    return Count(frame, kX[2] + 1, RowTop(row), kX[10] - 1, RowTop(row) + 7, 7) == (kX[10] - kX[2] - 1 - 7) * 8;
  }

  std::vector<Screen> frames;
};

TEST_F(HistoryScreenTest, AnEmptyHistoryShowsTheCaptionsTheEmptyFramesAndTheHeader) {
  const Screen s = Show({});
  EXPECT_TRUE(ShowsText(s.pixels, 175, 10, "История Президента"_cp.view(), TextLook{0, 5, 2}));
  const std::pair<int, ShortString<27>> captions[] = {{0, "РЕЙТИНГ"_cp}, {1, "РЕАЛЬНЫЙ ВНП (млрд $)"_cp},
                                                      {2, "ТЕМП ИНФЛЯЦИИ (%)"_cp}, {3, "УРОВЕНЬ БЕЗРАБОТИЦЫ (%)"_cp}};
  for (const auto& [k, caption] : captions) {
    const Rect& f = kFrames[static_cast<std::size_t>(k)];
    EXPECT_TRUE(ShowsText(s, (f.x1 + f.x2 - 8 * caption.len) / 2, f.y1 - 11, caption, 0, 5)) << k;
    EXPECT_EQ(Count(s, f, 7), Area(f)) << "no axes in frame " << k;
  }
  EXPECT_EQ(FramePixel(s, 0, 0), 5);
  EXPECT_EQ(FramePixel(s, kMaxX, kHintTop - 1), 5);
  EXPECT_TRUE(ShowsHints(s, hint_sets::kHistory));
  // Header cells: "Цикл" over both header rows, "начало" under "РЕЙТИНГ".
  EXPECT_TRUE(ShowsText(s, 35, 239, "Цикл"_cp, 0, 7));
  EXPECT_TRUE(ShowsText(s, 169, 252, "начало"_cp, 0, 7));
  EXPECT_TRUE(ShowsText(s, 193, 229, "РЕЙТИНГ"_cp, 0, 7));
  // The lines: the data rows' top and the columns of "конец" start lower.
  for (const int x : {15, 85, 165, 220, 275, 625}) EXPECT_EQ(FramePixel(s, x, 300), 0) << x;
  EXPECT_EQ(FramePixel(s, 220, 222), 7);
  EXPECT_EQ(FramePixel(s, 165, 222), 0);
  EXPECT_EQ(FramePixel(s, 20, 245), 7) << "the middle line starts at the third column";
  EXPECT_EQ(FramePixel(s, 200, 245), 0);
  for (int row = 1; row <= 5; ++row) EXPECT_TRUE(RowIsBlank(s, row)) << row;
  EXPECT_EQ(Count(s, 16, 266, 84, 332, 7), 69 * 67) << "no cycle colour";
}

TEST_F(HistoryScreenTest, OneCycleOfTenMonthsDrawsItsAxesGridAndLine) {
  const Screen s = Show(CycleBytes(10, Placed));
  const Rect& f = kFrames[0];
  // Grid lines every six months and at the right edge, beyond the line.
  for (int i = 12; i <= 48; i += 6) {
    const int x = std::min(SlotX(f, i), static_cast<int>(f.x2));
    EXPECT_EQ(Count(s, x, f.y1, x, f.y2, 0), f.y2 - f.y1 + 1) << "slot " << i;
  }
  EXPECT_LT(Count(s, SlotX(f, 12) + 2, f.y1, SlotX(f, 12) + 2, f.y2, 0), 20);
  // The line over the first 10 of the 48 positions, doubled one pixel lower.
  const int lineEnd = SlotX(f, 9);
  EXPECT_GT(Count(s, f.x1, f.y1, lineEnd, f.y2 + 1, 11), 2 * (lineEnd - f.x1));
  EXPECT_EQ(Count(s, lineEnd + 1, f.y1, f.x2, f.y2 + 1, 11), 0);
  // Value labels left of the axis.
  EXPECT_GT(Count(s, 0, f.y1, f.x1 - 7, f.y2, 0), 0);
  // The row: its colour in a thick line, 10 months, the values of slots 1 and 9.
  EXPECT_EQ(Count(s, 32, 275, 67, 277, 11), 36 * 3);
  EXPECT_EQ(FramePixel(s, 31, 276), 7);
  EXPECT_EQ(FramePixel(s, 68, 276), 7);
  EXPECT_TRUE(RowShows(s, 1, "10", {"  1", "  9", "   101", "   109", "201.25", "209.25", "301.25", "309.25"}));
  EXPECT_TRUE(RowIsBlank(s, 2));
}

TEST_F(HistoryScreenTest, SeveralCyclesShareEachChartsScale) {
  // Ratings of 20 and 60: the axis runs from 20 on the time axis to 60 on
  // the frame's top edge.
  const Screen s = Show(Joined({SteadyCycle(10, {20, 1, 1, 1}), SteadyCycle(20, {60, 2, 2, 2}), SteadyCycle(48, {40, 3, 3, 3})}));
  const Rect& f = kFrames[0];
  // Each line right of the thick value axis, doubled one pixel lower.
  for (const int y : {55, 56}) EXPECT_EQ(Count(s, f.x1 + 2, y, SlotX(f, 19), y, 14), SlotX(f, 19) - f.x1 - 1) << y;
  for (const int y : {115, 116}) EXPECT_EQ(Count(s, f.x1 + 2, y, SlotX(f, 9), y, 11), SlotX(f, 9) - f.x1 - 1) << y;
  EXPECT_EQ(Count(s, f.x1 + 2, 85, f.x2, 85, 9), f.x2 - f.x1 - 1);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(Count(s, 32, 263 + 12 * n, 67, 265 + 12 * n, kColours[n - 1]), 108) << n;
  EXPECT_TRUE(RowShows(s, 2, "20", {" 60", " 60", "     2", "     2", " 2.00", " 2.00", "  2.00", "  2.00"}));
}

TEST_F(HistoryScreenTest, TheTableRoundsEachIndicatorToItsFormat) {
  const Screen s = Show(SteadyCycle(2, {63.5, 1234.4, 4.256, 6.25}));
  EXPECT_TRUE(RowShows(s, 1, " 2", {" 64", " 64", "  1234", "  1234", " 4.26", " 4.26", "  6.25", "  6.25"}));
}

TEST_F(HistoryScreenTest, ACycleOfOneMonthIsADotAndStartsWithItsOnlyValue) {
  const auto value = [](int s, int k) { return k == 0 ? 55.0 + s : 99.0; };
  const Screen s = Show(Joined({CycleBytes(1, value), CycleBytes(2, [](int, int) { return 99.0; })}));
  const Rect& f = kFrames[0];
  // The first cycle's dot at the left end of the axis from 55 to 99.
  EXPECT_EQ(Count(s, f.x1, f.y1, f.x2, f.y2 + 1, 11), 2);
  EXPECT_EQ(Count(s, f.x1, f.y1, f.x1, f.y2, 11), 2);
  EXPECT_TRUE(RowShows(s, 1, " 1", {" 55", " 55", "    56", "    56", "57.00", "57.00", " 58.00", " 58.00"}));
  EXPECT_TRUE(RowShows(s, 2, " 2", {" 99", " 99", "    99", "    99", "99.00", "99.00", " 99.00", " 99.00"}));
}

TEST_F(HistoryScreenTest, MonthCountsOutsideTheSlotsAreBounded) {
  // 0 months: a row with its colour and 0, no line; 200 months: all 48.
  Screen s = Show(Joined({CycleBytes(0, Placed), CycleBytes(200, Placed)}));
  for (const Rect& f : kFrames) {
    EXPECT_EQ(Count(s, f, 11), 0);
    EXPECT_GT(Count(s, f, 14), 0) << "the axes came with the second cycle";
  }
  EXPECT_EQ(Count(s, 32, 275, 67, 277, 11), 108);
  EXPECT_TRUE(RowShows(s, 1, " 0", {}));
  EXPECT_TRUE(RowIsBlank(s, 1));
  EXPECT_TRUE(RowShows(s, 2, "48", {"  1", " 47", "   101", "   147", "201.25", "247.25", "301.25", "347.25"}));

  s = Show(CycleBytes(0, Placed));
  for (const Rect& f : kFrames) EXPECT_EQ(Count(s, f, 7), Area(f)) << "no axes without a month";
}

TEST_F(HistoryScreenTest, OfManyCyclesTheLastFiveAreShown) {
  for (const int records : {6, 7, 100}) {
    std::vector<Bytes> cycles;
    for (int n = 1; n <= records; ++n) cycles.push_back(CycleBytes(n % 40 + 1, Placed));
    const Screen s = Show(Joined(cycles));
    for (int row = 1; row <= 5; ++row) {
      const std::string months = std::to_string((records - 5 + row) % 40 + 1);
      EXPECT_TRUE(RowShows(s, row, std::string(2 - months.size(), ' ') + months, {"  1"})) << records << " row " << row;
    }
    // Nothing under the fifth row, and the table's bottom line intact.
    EXPECT_EQ(Count(s, 16, RowTop(5) + 8, 84, kTableBottom - 1, 7), 69 * (kTableBottom - RowTop(5) - 8));
    EXPECT_EQ(Count(s, 15, kTableBottom, 625, kTableBottom, 0), 611);
    EXPECT_TRUE(ShowsHints(s, hint_sets::kHistory));
  }
}

TEST_F(HistoryScreenTest, AFileCutInsideARecordShowsItsWholeRecords) {
  const Screen s = Show(Joined({CycleBytes(4, Placed), CycleBytes(6, Placed), Bytes(600, 0x41)}));
  EXPECT_TRUE(RowShows(s, 1, " 4", {"  1"}));
  EXPECT_TRUE(RowShows(s, 2, " 6", {"  1"}));
  EXPECT_TRUE(RowIsBlank(s, 3));
}

TEST_F(HistoryScreenTest, OnlyEscEndsIt) {
  WriteFile("PRS1/PlHis.prz", CycleBytes(10, Placed));
  ScriptKeys(backend, {kEnter, kSpace, kDown, kIns, {false, 'q'}, kEsc});
  EXPECT_EQ(Run(ShowHistory), -1);
  ASSERT_EQ(frames.size(), 6u);
  for (const Screen& f : frames) EXPECT_EQ(f.pixels, frames[0].pixels);
}

TEST_F(HistoryScreenTest, AMissingFileOrNoHeapForARecordEndsInTheMessageBox) {
  backend.Script(key::kEnter);
  EXPECT_EQ(Run(ShowHistory), 22);
  EXPECT_EQ(gameState.messageText.view(), "Файл PlHis.prz не найден"_cp.view());

  WriteFile("PRS1/PlHis.prz", Joined({CycleBytes(4, Placed), CycleBytes(6, Placed)}));
  for (const std::size_t heap : {std::size_t{2 * 1153 - 1}, std::size_t{2 * 1153}}) {
    frames.clear();
    HeapReset(heap);
    backend.Script(key::kEsc);
    const bool fits = heap >= 2 * 1153;
    EXPECT_EQ(Run(ShowHistory), fits ? -1 : 22) << heap;
    EXPECT_EQ(ShowsText(frames.back(), 257, 167, "Нехватка памяти!"_cp, 15, 4), !fits) << heap;
  }
}

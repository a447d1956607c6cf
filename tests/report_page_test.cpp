// The report pages on screen: title, frame and header cells, the years and
// months of both pages, the values in their columns, and what damaged
// layout and report files show.
#include "reports/report_page.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "data/month_labels.h"
#include "data/real48.h"
#include "platform/cp866.h"
#include "tests/report_world.h"
#include "ui/hint_sets.h"
#include "ui/utilities.h"

namespace {
constexpr int kLineHeight = 9;

const ReportLayout& LayoutOfReport(int k) { return ReportLayouts[static_cast<std::size_t>(LayoutOf(k))]; }

int Gap(const ReportLayout& l) { return (l.Bottom() - l.HeaderBottom() - 26 * kLineHeight) / 3 + 1; }
// The top of month line m of yearly block b; the year stands one line above
// the block's first month.
int MonthY(const ReportLayout& l, int b, int m) {
  return l.HeaderBottom() + Gap(l) + kLineHeight + b * (Gap(l) + 13 * kLineHeight) + m * kLineHeight;
}
int YearY(const ReportLayout& l, int b) { return MonthY(l, b, 0) - kLineHeight; }
int MonthColumnX(const ReportLayout& l, std::string_view text) {
  return (l.x[0] + l.x[1] - 8 * static_cast<int>(text.size())) / 2 + 1;
}

std::string ValueText(double value, int decimals) { return std::string(TrimSpaces(FormatReal(value, 6, decimals, 16), 1)); }
int ValueX(const ReportLayout& l, int c, std::string_view text) {
  return std::max(l.x[c + 1] - 8 * static_cast<int>(text.size()) - 2, l.x[c] + 1);
}

// The inside of the month column and of the data columns below the header.
Rect MonthColumn(const ReportLayout& l) {
  return {static_cast<std::int16_t>(l.x[0] + 2), static_cast<std::int16_t>(l.HeaderBottom() + 2),
          static_cast<std::int16_t>(l.x[1] - 2), static_cast<std::int16_t>(l.Bottom() - 2)};
}
Rect DataColumn(const ReportLayout& l, int c) {
  return {static_cast<std::int16_t>(l.x[c] + 2), static_cast<std::int16_t>(l.HeaderBottom() + 2),
          static_cast<std::int16_t>(l.x[c + 1] - 2), static_cast<std::int16_t>(l.Bottom() - 2)};
}
bool Inside(const Rect& r, int x, int y) { return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2; }
}  // namespace

class ReportPageTest : public ReportWorldTest {
 protected:
  // Shows report k on the scripted keys and a closing Esc; the exit code,
  // -1 when the page returned.
  int Show(int k) {
    backend.Script(key::kEsc);
    return Run([k] {
      ReportFile report;
      ASSERT_EQ(OpenReportFile(report, "Reports.prz"), 0);
      ReportPage(static_cast<std::uint8_t>(k), {"", report});
      CloseReportFile(report);
    });
  }

  // The page's months: the years over the blocks and the names of the
  // months, as page 1 shows them.
  static void ExpectMonthColumn(const Screen& frame, const ReportLayout& l, int firstYear, int months) {
    for (int b = 0; b < 2; ++b) {
      const std::string year = std::to_string(firstYear + b);
      const int inBlock = std::clamp(months - 12 * b, 0, 12);
      EXPECT_EQ(ShowsText(frame, MonthColumnX(l, year), YearY(l, b), year, 11), inBlock > 0) << year;
      for (int m = 0; m < inBlock; ++m) {
        const std::string_view name = MonthLabels[static_cast<std::size_t>(m)];
        EXPECT_TRUE(ShowsText(frame, MonthColumnX(l, name), MonthY(l, b, m), name, 11)) << year << " month " << m;
      }
    }
  }

  // Each month line of the page shows the values of its month.
  static void ExpectValues(const Screen& frame, int k, int firstMonth, int months) {
    const ReportLayout& l = LayoutOfReport(k);
    for (int m = 0; m < months; ++m)
      for (int c = 1; c < l.Columns(); ++c) {
        const std::string text = ValueText(Marked(firstMonth + m, ValueOffsets[k] + c - 1), l.decimals[c - 1]);
        EXPECT_TRUE(ShowsText(frame, ValueX(l, c, text), MonthY(l, m / 12, m % 12), text, 15))
            << "month " << firstMonth + m << " column " << c;
      }
  }
};

TEST_F(ReportPageTest, TitleFrameAndHintsOfEveryReport) {
  for (int k = 0; k < kReportCount; ++k) {
    SCOPED_TRACE("report " + std::to_string(k));
    SetUp();
    WriteReports(1);
    ASSERT_EQ(Show(k), -1);
    ASSERT_EQ(frames.size(), 1u);
    const Screen& f = frames[0];
    const std::string_view title = ReportTitles[static_cast<std::size_t>(k)];
    EXPECT_TRUE(ShowsText(f, (kMaxX - 16 * static_cast<int>(title.size())) / 2, 2, title, 11, 2));
    constexpr auto kBillions = "( миллиарды долларов )"_cp;
    const int billionsX = (kMaxX - 8 * static_cast<int>(kBillions.len)) / 2;
    if (k >= 1) EXPECT_TRUE(ShowsText(f, billionsX, 19, kBillions, 11));
    else EXPECT_TRUE(Blank(f, {static_cast<std::int16_t>(billionsX), 19, 407, 24}));
    const ReportLayout& l = LayoutOfReport(k);
    for (const auto& [x, y] : {std::pair{l.Left(), l.Top()}, {l.Right(), l.Bottom()}, {l.Left(), l.HeaderBottom()},
                              {l.Right(), l.HeaderBottom()}, {(l.Left() + l.Right()) / 2, l.Bottom()}})
      EXPECT_EQ(FramePixel(f, x, y), 11) << x << "," << y;
    const Screen page = TheScreen();
    DrawKeyHints(hint_sets::kReportPage);
    EXPECT_EQ(Differences(page.pixels, TheScreen().pixels), 0) << "the hint bar";
    EXPECT_TRUE(Blank(f, {0, 0, kMaxX, 1}));
  }
}

TEST_F(ReportPageTest, InnerLinesStartAtTheirBoundaryAndExtraLinesSplitCells) {
  for (const int k : {6, 7, 9, 11}) {  // layouts 4, 5, 7 and 9
    SetUp();
    WriteReports(1);
    ASSERT_EQ(Show(k), -1);
    const ReportLayout& l = LayoutOfReport(k);
    for (int s = 1; s < l.Columns(); ++s) {
      const int start = l.y[l.lineStart[s]];
      EXPECT_EQ(FramePixel(frames[0], l.x[s], start), 11) << k << " line " << s;
      EXPECT_EQ(FramePixel(frames[0], l.x[s], l.Bottom() - 1), 11) << k << " line " << s;
      if (start > l.Top()) {
        EXPECT_EQ(FramePixel(frames[0], l.x[s], start - 1), Halftone(l.x[s], start - 1)) << k << " line " << s;
      }
    }
    for (int e = 0; e < l.extraLines; ++e) {
      const HeaderLine& h = l.extra[e];
      for (int x = l.x[h.from]; x <= l.x[h.to]; ++x) ASSERT_EQ(FramePixel(frames[0], x, l.y[h.y]), 11) << k << " x " << x;
    }
  }
}

TEST_F(ReportPageTest, PagesShowTheirYearsMonthsAndValues) {
  const struct {
    int values;
    int pageOne;  // months on page 1
    int pageTwo;  // and on page 2; 0 = no second page
  } cases[] = {
      {30 * kMonthValues, 24, 6}, {48 * kMonthValues, 24, 24}, {37 * kMonthValues, 24, 13},
      {24 * kMonthValues, 24, 0}, {5 * kMonthValues, 5, 0},    {200, 2, 0},
      {96 * kMonthValues, 24, 24},  // months past the 48th are never shown
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.values) + " values");
    SetUp();
    WriteFile("Reports.prz", ReportBytes(c.values, Marked));
    // PgUp on page 1 and PgDn on page 2 do nothing, nor does a plain 'Q' (81).
    PressExtended({scan::kPgUp});
    backend.Script(81);
    PressExtended({scan::kPgDn, scan::kPgDn, scan::kPgUp});
    ASSERT_EQ(Show(0), -1);
    ASSERT_EQ(frames.size(), 6u);
    const ReportLayout& l = ReportLayouts[0];
    ExpectMonthColumn(frames[0], l, 1993, c.pageOne);
    ExpectValues(frames[0], 0, 0, c.pageOne);
    EXPECT_EQ(Differences(frames[1].pixels, frames[0].pixels), 0);
    EXPECT_EQ(Differences(frames[2].pixels, frames[0].pixels), 0);
    // PgUp brings page 1 back as it was first drawn.
    EXPECT_EQ(Differences(frames[5].pixels, frames[0].pixels), 0);
    if (c.pageTwo == 0) {
      EXPECT_EQ(Differences(frames[3].pixels, frames[0].pixels), 0);
      continue;
    }
    const Screen& two = frames[3];
    EXPECT_EQ(Differences(frames[4].pixels, two.pixels), 0);
    // The years of page 2 over the month names of page 1, and no names
    // below its last month.
    ExpectMonthColumn(two, l, 1995, c.pageTwo);
    ExpectValues(two, 0, 24, c.pageTwo);
    const int below = MonthY(l, (c.pageTwo - 1) / 12, (c.pageTwo - 1) % 12) + kLineHeight;
    for (int col = 0; col < l.Columns(); ++col) {
      Rect r = col == 0 ? MonthColumn(l) : DataColumn(l, col);
      r.y1 = static_cast<std::int16_t>(std::max<int>(r.y1, below));
      EXPECT_TRUE(Blank(two, r)) << "column " << col;
    }
    // Only the month column and the data columns changed.
    for (int y = 0; y <= kMaxY; ++y)
      for (int x = 0; x <= kMaxX; ++x) {
        bool inColumn = Inside(MonthColumn(l), x, y);
        for (int col = 1; col < l.Columns(); ++col) inColumn = inColumn || Inside(DataColumn(l, col), x, y);
        if (!inColumn) {
          ASSERT_EQ(FramePixel(two, x, y), FramePixel(frames[0], x, y)) << x << "," << y;
        }
      }
  }
}

TEST_F(ReportPageTest, ValuesHaveTheirColumnsDecimalsAndEndTwoPixelsLeftOfTheLine) {
  const struct {
    int report, column;
    double value;
    std::string_view text;
  } cases[] = {
      {0, 1, 12.375, "12.38"},   {0, 9, 12.375, "12.38"},  {0, 5, -0.125, "-0.13"},  // layout 0: 2 decimals
      {11, 1, 12.375, "12"},     {11, 2, 12.375, "12.4"},  {11, 3, 12.375, "12"},
      {11, 9, -0.125, "-0"},     {1, 5, 12.375, "12.4"},   {1, 6, 12.375, "12.38"},
      {6, 11, 0, "0.0"},
      // Wider than the column: from one pixel right of its left line.
      {0, 1, 1234567, "1234567.00"}, {5, 1, 1e15, "1000000000000000"},  // cut to 16 characters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.report) + "/" + std::to_string(c.column) + " " + std::string(c.text));
    SetUp();
    const int index = ValueOffsets[c.report] + c.column - 1;  // the others are 0
    WriteFile("Reports.prz", ReportBytes(kMonthValues, [&](int, int i) { return i == index ? c.value : 0; }));
    ASSERT_EQ(Show(c.report), -1);
    const ReportLayout& l = LayoutOfReport(c.report);
    const int x = std::max(l.x[c.column + 1] - 8 * static_cast<int>(c.text.size()) - 2, l.x[c.column] + 1);
    EXPECT_TRUE(ShowsTextOverLines(frames[0], x, MonthY(l, 0, 0), c.text, 15));
  }
}

TEST_F(ReportPageTest, CaptionsAreSplitCentredSpreadAndCut) {
  const auto put = [](Bytes& file, int record, std::uint8_t columns, std::uint8_t bands, std::string_view text) {
    std::uint8_t* r = &file[static_cast<std::size_t>(record * kHeaderRecordSize)];
    r[0] = static_cast<std::uint8_t>(text.size() + 2), r[1] = columns, r[2] = bands;
    std::copy(text.begin(), text.end(), r + 3);
  };
  Bytes file(kHeaderRecordCount * kHeaderRecordSize, 0);  // empty captions on empty cells
  put(file, 0, 0x01, 0x01, "Год~месяц"_cp);
  WriteFile("Headers.Rep", file);
  WriteReports(1);
  ASSERT_EQ(Show(0), -1);
  // Cell (7, 27)-(48, 68): two lines 8.67 pixels apart and from the edges,
  // and nothing else in the header but the nine inner lines.
  EXPECT_TRUE(ShowsText(frames[0], 16, 36, "Год"_cp, 11));
  EXPECT_TRUE(ShowsText(frames[0], 8, 52, "месяц"_cp, 11));
  int painted = 0, glyphs = 0;
  for (int y = 26; y < 70; ++y)
    for (int x = 6; x < 635; ++x) painted += FramePixel(frames[0], x, y) == 11;
  constexpr auto kLetters = "Годмесяц"_cp;
  for (const char ch : kLetters.view())
    for (const std::uint8_t row : kFont8x8[static_cast<std::uint8_t>(ch)]) glyphs += std::popcount(row);
  EXPECT_EQ(painted, glyphs + 9 * (70 - 26));
  // Cell (39, 32)-(314, 39) of report 6: the first 16 characters, centred.
  file = HeaderFile();
  put(file, HeaderRanges[4] + 1, 0x16, 0x01, "ABCDEFGHIJKLMNOPQRST");
  WriteFile("Headers.Rep", file);
  ASSERT_EQ(Show(6), -1);
  EXPECT_TRUE(ShowsText(frames[1], 113, 32, "ABCDEFGHIJKLMNOP", 11));
  EXPECT_TRUE(Blank(frames[1], {241, 32, 314, 39}));
}

// A damaged "Headers.Rep" draws what a sound file with the damaged records
// emptied or put right draws: empty records show nothing.
TEST_F(ReportPageTest, DamagedHeaderRecordsAreSkippedOrCut) {
  const Bytes sound = HeaderFile();
  const auto withRecord1 = [&](std::uint8_t length, std::uint8_t columns, std::uint8_t bands) {
    Bytes file = sound;
    file[kHeaderRecordSize] = length, file[kHeaderRecordSize + 1] = columns, file[kHeaderRecordSize + 2] = bands;
    return file;
  };
  Bytes longCaption = sound;  // 47 letters and a "~" fill the record; the length byte says more
  std::fill_n(&longCaption[kHeaderRecordSize + 3], 47, 'a');
  longCaption[2 * kHeaderRecordSize - 1] = '~';
  Bytes sameCaption = longCaption;
  longCaption[kHeaderRecordSize] = 255;
  sameCaption[kHeaderRecordSize] = 50;
  Bytes fiveRecords = sound, fiveEmptied = sound;
  fiveRecords.resize(5 * kHeaderRecordSize + 20);  // cut inside the sixth
  std::fill(fiveEmptied.begin() + 5 * kHeaderRecordSize, fiveEmptied.begin() + 10 * kHeaderRecordSize, 0);
  const struct {
    const char* what;
    Bytes damaged, expected;
  } cases[] = {
      {"a column past the last boundary", withRecord1(8, 0x1B, 0x01), withRecord1(0, 0, 0)},
      {"a band past the last boundary", withRecord1(8, 0x12, 0x03), withRecord1(0, 0, 0)},
      // A span that runs backwards is drawn as given, which for a caption of
      // one line is where the forward span draws it.
      {"reversed columns", withRecord1(7, 0x21, 0x01), withRecord1(7, 0x12, 0x01)},
      {"reversed bands", withRecord1(7, 0x12, 0x10), withRecord1(7, 0x12, 0x01)},
      {"both reversed", withRecord1(7, 0x21, 0x10), withRecord1(7, 0x12, 0x01)},
      {"both indices 15", withRecord1(8, 0xFF, 0xFF), withRecord1(0, 0, 0)},
      {"a length past the record", longCaption, sameCaption},
      {"five whole records", fiveRecords, fiveEmptied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    WriteReports(1);
    WriteFile("Headers.Rep", c.expected);
    ASSERT_EQ(Show(0), -1);
    WriteFile("Headers.Rep", c.damaged);
    ASSERT_EQ(Show(0), -1);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(Differences(frames[0].pixels, frames[1].pixels), 0);
  }
}

TEST_F(ReportPageTest, AFileWithoutACompleteMonthShowsAnEmptyTable) {
  WriteFile("Reports.prz", ReportBytes(kMonthValues - 1, Marked));
  PressExtended({scan::kPgDn});
  ASSERT_EQ(Show(4), -1);
  ASSERT_EQ(frames.size(), 2u);
  const ReportLayout& l = LayoutOfReport(4);
  EXPECT_TRUE(Blank(frames[0], MonthColumn(l)));
  for (int c = 1; c < l.Columns(); ++c) EXPECT_TRUE(Blank(frames[0], DataColumn(l, c))) << c;
  EXPECT_EQ(FramePixel(frames[0], l.Left(), l.Bottom()), 11);
  const std::string_view title = ReportTitles[4];
  EXPECT_TRUE(ShowsText(frames[0], (kMaxX - 16 * static_cast<int>(title.size())) / 2, 2, title, 11, 2));
  EXPECT_EQ(Differences(frames[0].pixels, frames[1].pixels), 0);
}

// The months were counted when the file was opened; a file cut short since
// then is no reason to stop: what it still holds is shown, 0 for the rest.
TEST_F(ReportPageTest, AReportFileCutShortWhileOpenIsStillShown) {
  WriteReports(30);
  PressExtended({scan::kPgDn});
  backend.Script(key::kEsc);
  const int exitCode = Run([this] {
    ReportFile report;
    ASSERT_EQ(OpenReportFile(report, "Reports.prz"), 0);
    std::filesystem::resize_file(dir / "Reports.prz", 6 * (2 * kMonthValues + 3));  // 3 values of month 2
    ReportPage(0, {"", report});
    CloseReportFile(report);
  });
  ASSERT_EQ(exitCode, -1);
  ASSERT_EQ(frames.size(), 2u);
  const ReportLayout& l = ReportLayouts[0];
  ExpectMonthColumn(frames[0], l, 1993, 24);
  ExpectValues(frames[0], 0, 0, 2);
  for (int c = 1; c < l.Columns(); ++c) {
    const std::string text = c <= 3 ? ValueText(Marked(2, c - 1), 2) : "0.00";
    EXPECT_TRUE(ShowsText(frames[0], ValueX(l, c, text), MonthY(l, 0, 2), text, 15)) << "column " << c;
    EXPECT_TRUE(ShowsText(frames[0], ValueX(l, c, "0.00"), MonthY(l, 1, 11), "0.00", 15)) << "column " << c;
    EXPECT_TRUE(ShowsText(frames[1], ValueX(l, c, "0.00"), MonthY(l, 0, 5), "0.00", 15)) << "column " << c;
  }
  ExpectMonthColumn(frames[1], l, 1995, 6);
}

TEST_F(ReportPageTest, TheLayoutFileIsReadAtEveryOpening) {
  WriteReports(1);
  ASSERT_EQ(Show(3), -1);
  WriteFile("Headers.Rep", Bytes(kHeaderRecordCount * kHeaderRecordSize, 0));
  ASSERT_EQ(Show(3), -1);
  const ReportLayout& l = LayoutOfReport(3);
  EXPECT_FALSE(Blank(frames[0], {static_cast<std::int16_t>(l.x[0] + 2), 34, static_cast<std::int16_t>(l.x[1] - 2), 71}));
  EXPECT_TRUE(Blank(frames[1], {static_cast<std::int16_t>(l.x[0] + 2), 34, static_cast<std::int16_t>(l.x[1] - 2), 71}));
  std::filesystem::remove(dir / "Headers.Rep");
  backend.Script(key::kEnter);  // the message box waits for a key
  EXPECT_EQ(Show(3), kFatalExitCode);
  EXPECT_EQ(gameState.messageText.view(), "Файл Headers.Rep не найден"_cp.view());
}

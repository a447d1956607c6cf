// Reading "Headers.Rep" and "Reports.prz": which records and values are
// read, and what a short or damaged file gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/real48_encoder.h"
#include "platform/cp866.h"
#include "reports/header_records.h"
#include "reports/report_file.h"
#include "tests/headless_fixture.h"
#include "world/report_headers.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// Builds one layout record: the length byte, two span bytes, then the caption from byte 3,
// zero-filled behind it. The length is stored as given and not checked against the text, so tests
// can make the two disagree. A sound length is the caption's size plus 2, as 5 for "abc".
HeaderRecord Record(int length, std::uint8_t columns, std::uint8_t bands, std::string_view text) {
  HeaderRecord r{};
  r[0] = static_cast<std::uint8_t>(length);
  r[1] = columns;
  r[2] = bands;
  for (std::size_t i = 0; i < text.size() && i < kMaxCaptionLength; ++i) r[3 + i] = static_cast<std::uint8_t>(text[i]);
  return r;
}

// Value i of the file is the number i, so a value read back tells its own position. Whole numbers
// this small are exact in a six-byte real, which lets the tests compare with equality.
Bytes Values(int count) {
  Bytes file;
  for (int i = 0; i < count; ++i) {
    const Real48 v = EncodeReal48(i);
    file.insert(file.end(), v.begin(), v.end());
  }
  return file;
}
}  // namespace

// For the tests that go through files; the HeaderCells tests work on records in memory and need no
// fixture.
class ReportFilesTest : public HeadlessTest {};

TEST_F(ReportFilesTest, ReadsTheRecordsOfTheLayoutOnly) {
  const Bytes file = HeaderFile();
  WriteFile("Headers.Rep", file);
  for (int layout = 0; layout < kLayoutCount; ++layout) {
    LayoutHeader header;
    ASSERT_EQ(ReadLayoutHeader("", layout, header), 0);
    ASSERT_EQ(header.count, HeaderRanges[layout + 1] - HeaderRanges[layout]) << "layout " << layout;
    for (int i = 0; i < header.count; ++i) {
      // HeaderRanges gives the layout's first record in the file, so record i of the layout lies
      // that many whole records further on.
      const auto* expected = &file[static_cast<std::size_t>((HeaderRanges[layout] + i) * kHeaderRecordSize)];
      EXPECT_TRUE(std::equal(header.records[i].begin(), header.records[i].end(), expected)) << layout << "/" << i;
    }
  }
}

// A short file is no error: the read returns 0 and the count tells how many of the layout's
// records were there. With 30 records on file, a layout that owns 26..31 gets 4.
TEST_F(ReportFilesTest, AShortFileGivesTheWholeRecordsItHolds) {
  const Bytes full = HeaderFile();
  const struct {
    int bytes;
    int layout;
    int count;
  } cases[] = {
      {30 * kHeaderRecordSize, 2, 9},           // all of 17..25
      {30 * kHeaderRecordSize, 3, 4},           // 26..29 of 26..31
      {30 * kHeaderRecordSize + 50, 3, 4},      // cut inside record 30
      {30 * kHeaderRecordSize, 4, 0},
      {0, 0, 0},
      {1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.bytes) + " bytes, layout " + std::to_string(c.layout));
    WriteFile("Headers.Rep", Bytes(full.begin(), full.begin() + c.bytes));
    LayoutHeader header;
    // A count no case expects, so the zero cases pass only if the read sets it itself.
    header.count = 99;
    EXPECT_EQ(ReadLayoutHeader("", c.layout, header), 0);
    EXPECT_EQ(header.count, c.count);
  }
}

TEST_F(ReportFilesTest, AMissingFileIsReportedByItsError) {
  LayoutHeader header;
  EXPECT_EQ(ReadLayoutHeader("", 0, header), dos_error::kFileNotFound);
  std::filesystem::create_directories(dir / "LAYOUTS");
  WriteFile("LAYOUTS/headers.rep", HeaderFile());
  // The directory is put before the name with its own backslash, and the name is found whatever
  // its case.
  EXPECT_EQ(ReadLayoutHeader("LAYOUTS\\", 9, header), 0);
  EXPECT_EQ(header.count, 12);
}

// Each span byte holds two boundary indices, the first in the high four bits: 0xAC runs from X10
// to X12. An index past the last boundary rejects the cell, but the order of the two does not
// matter.
TEST(HeaderCells, SpansMustLieOnTheLayout) {
  const ReportLayout& layout = ReportLayouts[5];  // boundaries X0..X12, Y0..Y3
  const struct {
    std::uint8_t columns, bands;
    bool valid;
  } cases[] = {
      {0x01, 0x02, true}, {0xAC, 0x01, true}, {0x0C, 0x03, true},  // the widest and highest cell
      {0x0D, 0x01, false}, {0x01, 0x04, false},                     // a boundary past the last
      {0xF0, 0x01, false}, {0x21, 0x01, true}, {0x01, 0x21, true},  // reversed, kept as they run
      {0x11, 0x22, true},  // empty but on the layout
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " " + std::to_string(c.bands));
    HeaderCell cell;
    const HeaderRecord record = Record(5, c.columns, c.bands, "abc");  // the caption is a view into it
    ASSERT_EQ(DecodeHeaderCell(record, layout, cell), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(cell.left, c.columns >> 4);
    EXPECT_EQ(cell.right, c.columns & 15);
    EXPECT_EQ(cell.top, c.bands >> 4);
    EXPECT_EQ(cell.bottom, c.bands & 15);
    EXPECT_EQ(cell.caption, "abc");
  }
}

// The length byte also counts the two span bytes, so the caption is length - 2, held between 0 and
// 48: 3 gives 1, while 0 and 255 give 0 and 48.
TEST(HeaderCells, TheCaptionNeverRunsPastItsRecord) {
  const std::string full(kMaxCaptionLength, 'x');
  const struct {
    int length;
    std::size_t caption;
  } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {50, 48}, {51, 48}, {255, 48}};
  for (const auto& c : cases) {
    HeaderCell cell;
    ASSERT_TRUE(DecodeHeaderCell(Record(c.length, 0x01, 0x01, full), ReportLayouts[0], cell));
    // Only the size is looked at, since the record that the caption views was a temporary of the
    // call above.
    EXPECT_EQ(cell.caption.size(), c.caption) << "length " << c.length;
  }
}

// A line keeps at most 16 characters and a caption at most 8 lines; the rest is dropped. A closing
// tilde adds an empty line, and an empty caption still gives one.
TEST(HeaderCells, CaptionsSplitAtTildesIntoCutLines) {
  const struct {
    std::string_view caption;
    std::vector<std::string_view> lines;
  } cases[] = {
      {"Налог~на~прибыль", {"Налог", "на", "прибыль"}},
      {"ВНП", {"ВНП"}},
      {"", {""}},
      {"Всего~", {"Всего", ""}},
      {"~", {"", ""}},
      {"12345678901234567890~ab", {"1234567890123456", "ab"}},
      {"1~2~3~4~5~6~7~8~9~10", {"1", "2", "3", "4", "5", "6", "7", "8"}},
  };
  for (const auto& c : cases) {
    // Converted first because the cut counts bytes: a Cyrillic letter takes two in UTF-8 but one
    // in CP866.
    const std::string caption = Utf8ToCp866(c.caption);
    SCOPED_TRACE(std::string(c.caption));
    CaptionLines lines;
    ASSERT_EQ(SplitCaption(caption, lines), static_cast<int>(c.lines.size()));
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(lines[i].view(), Utf8ToCp866(c.lines[i])) << i;
  }
}

// A month is 93 values and an incomplete one is not counted: 200 values make 2 months, with 14
// left over.
TEST_F(ReportFilesTest, MonthsAreTheWholeRecordsOfTheReportFile) {
  const struct {
    int values;
    std::size_t months;
  } cases[] = {{0, 0}, {92, 0}, {93, 1}, {200, 2}, {93 * 30, 30}};
  for (const auto& c : cases) {
    Bytes file = Values(c.values);
    file.push_back(0x81);  // a partial value does not count either
    WriteFile("Reports.prz", file);
    ReportFile report;
    ASSERT_EQ(OpenReportFile(report, "reports.PRZ"), 0);
    EXPECT_EQ(report.months, c.months) << c.values << " values";
    CloseReportFile(report);
  }
  ReportFile report;
  EXPECT_EQ(OpenReportFile(report, "Missing.prz"), dos_error::kFileNotFound);
}

TEST_F(ReportFilesTest, ARowIsTheReportsValuesOfTheMonth) {
  WriteFile("Reports.prz", Values(93 * 3));
  ReportFile report;
  ASSERT_EQ(OpenReportFile(report, "Reports.prz"), 0);
  // The months go back as well as forward, so a read that merely continued from the last one would
  // fail.
  for (const auto& [month, k] : {std::pair<std::size_t, int>{0, 0}, {2, 11}, {1, 6}, {2, 0}}) {
    ReportRow row{};
    ReadReportRow(report, month, k, row);
    // Reports differ in their number of values; what the row holds past this report's own is not
    // checked.
    for (int i = 0; i < ReportValueCount(k); ++i)
      EXPECT_EQ(row[i], static_cast<double>(93 * month + ValueOffsets[k] + i)) << month << "/" << k << "/" << i;
  }
  CloseReportFile(report);
}

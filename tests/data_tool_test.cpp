// The data tool: CSV texts, the export of the demo world read back against
// the program's own readers, the check of sound and damaged worlds, and the
// command line.
#include <gtest/gtest.h>
#include <zlib.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <sstream>

#include "data/cycle_record.h"
#include "data/game_state.h"
#include "data/real48.h"
#include "datatool/csv.h"
#include "datatool/data_tool.h"
#include "datatool/export_tables.h"
#include "datatool/real48_text.h"
#include "datatool/world_files.h"
#include "fuzz/lib/csv_records.h"
#include "graphs/graph_file.h"
#include "model/game_step.h"
#include "platform/cp866.h"
#include "platform/files/commit_journal.h"
#include "platform/files/file_commit.h"
#include "platform/wall_clock.h"
#include "reports/header_records.h"
#include "reports/report_file.h"
#include "reports/report_tables.h"
#include "tests/expected_step.h"
#include "tests/headless_fixture.h"
#include "ui/utilities.h"
#include "world/world_writer.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Csv = CsvRecords;

// A file that cannot be opened gives the same empty result as an empty one, so a caller to whom
// the difference matters has to check for the file itself.
Bytes ReadHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The old contents are dropped before the write, so a shorter replacement leaves no tail of the
// longer file. The damages that cut a file short depend on this.
void WriteHostBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every file under dir with its bytes.
std::map<std::string, Bytes> Snapshot(const fs::path& dir) {
  std::map<std::string, Bytes> files;
  // Directories are entries too, with no bytes, so comparing two snapshots also shows a directory
  // that was created or removed. A link to a regular file is read through and appears with its
  // target's bytes, while a linked directory is listed but not descended into.
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    files[fs::relative(entry.path(), dir).string()] = entry.is_regular_file() ? ReadHostFile(entry.path()) : Bytes{};
  return files;
}

// An RFC 4180 file split into records and fields; fails the test where it
// is not one.
Csv ParseCsv(const std::string& text, char separator = ',') {
  CsvRead read = ReadCsvRecords(text, separator);
  // A fault is recorded without ending the test, since a function that returns a value cannot use
  // the ASSERT forms. The caller still gets the records read so far.
  EXPECT_EQ(read.fault, "");
  // The records are a member of a local object, which a plain return would copy. The move hands
  // them over.
  return std::move(read.records);
}

// The records below the first line, which names whose the table is in
// one field (the player's name, the world's).
Csv WithoutCaption(Csv csv) {
  EXPECT_TRUE(!csv.empty() && csv[0].size() == 1) << "a first line of one field, the caption";
  // The first line goes even when it is not a proper caption. The failure is recorded already, and
  // the row numbers the callers use stay the same.
  if (!csv.empty()) csv.erase(csv.begin());
  return csv;
}

// A file of the export, its caption line left out.
Csv ReadCsv(const fs::path& path) {
  const Bytes bytes = ReadHostFile(path);
  // A missing file reads as no bytes, so this check also catches a file that the export did not
  // write.
  EXPECT_FALSE(bytes.empty()) << path;
  return WithoutCaption(ParseCsv(std::string(bytes.begin(), bytes.end())));
}

// Takes a number only when it fills the whole text. from_chars knows nothing of locales, accepts
// no leading plus or blank and reads a point alone as the decimal mark, so texts with a decimal
// comma must be converted before they come here. A text that does not begin with a number gives 0
// and a recorded failure.
double ParsedNumber(const std::string& text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << '"' << text << "\" is no number";
  return value;
}

// The six-byte real a text of the export stands for.
double Real48Of(const std::string& text) { return NearestReal48(ParsedNumber(text)); }

// The decision history shows its instruments, six-byte reals, in percent
// (the monthly discount rate as a rate a year); the other reports as they
// are.
double ShownScale(int k, int v) { return k != 0 ? 1 : v == 8 ? 1200 : 100; }

// The six-byte real that value v of report k shows.
double Shown(double value, int k, int v) { return NearestReal48(value / ShownScale(k, v)); }

// 40 bits never need more significant digits than these.
constexpr std::size_t kReal48Digits = 14;

// Counts the digits that carry precision: the exponent is cut off, the sign and the point dropped,
// then the zeros at both ends. "0.000001907348632812" leaves 1907348632812 and so 13, and "1000"
// leaves 1.
std::size_t SignificantDigits(const std::string& number) {
  std::string digits = number.substr(0, number.find_first_of("eE"));
  std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
  // For a zero there is no digit other than 0, and the search gives npos. The minimum turns that
  // into erasing the whole string, and the next step then works on an empty one, for a count of 0.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits.size();
}

// "prs1-ivanov-sergey": how the files of the player of directory `player`
// ("PRS1") begin, his name in Latin letters after the directory's.
std::string Prefix(const fs::path& world, const std::string& player) {
  // A registry record holds the name's length in byte 0, the name in code page 866 from byte 1 and
  // the directory code in byte 21, whose low four bits are the directory's number: 23h is PRS3.
  // The first record with the directory wins, as in a registry where two players share one.
  const Bytes registry = ReadHostFile(world / "Pl.dat");
  for (std::size_t at = 0; at + kPlayerRecordSize <= registry.size(); at += kPlayerRecordSize)
    if ("PRS" + std::to_string(registry[at + 21] % 16) == player)
      return FileNameOf(player) + "-" + FileNameOf(std::string_view(reinterpret_cast<const char*>(&registry[at + 1]), registry[at]));
  ADD_FAILURE() << "no player has the directory " << player;
  return {};
}

// "prs1-ivanov-sergey-cycle-04-" and what follows: a file of the player's
// current cycle, the last record of his history.
std::string CurrentCycleFile(const fs::path& world, const std::string& player, const std::string& rest) {
  // The current cycle's number is the count of whole records, so a partial record at the end does
  // not count. Four records of 1153 bytes give "04". The size is read at the call, so a test that
  // changes the history has to ask for the name while the world is as it was exported.
  const auto cycles = fs::file_size(world / player / "PlHis.prz") / kCycleRecordSize;
  return Prefix(world, player) + "-cycle-" + (cycles < 10 ? "0" : "") + std::to_string(cycles) + "-" + rest;
}

// A caption's letters, marks and digits: the caption without its blanks,
// line breaks and hyphens.
std::string Letters(std::string text) {
  // Headers.Rep breaks its captions with "~" and splits words with hyphens, which the export
  // joins. Dropping blanks, breaks and hyphens on both sides leaves the letters to compare, and
  // the tests look for leftover hyphens separately. The three characters are ASCII, so no byte of
  // a UTF-8 letter is ever taken for one.
  std::erase_if(text, [](char c) { return c == ' ' || c == '~' || c == '-'; });
  return text;
}

// What one call of the tool gave back. The default, code 0 and no texts, also serves as the result
// for a file that the export is not run on.
struct ToolRun {
  int exitCode = 0;
  std::string out, err;
};

// Runs the tool inside the test's own process with both output streams caught. A fixed clock, the
// current directory and the backend therefore apply to the tool as well. The arguments begin with
// the command and hold no program name.
ToolRun RunTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = RunDataTool(args, out, err);
  return {code, out.str(), err.str()};
}

// The demo world in dir/world, and an empty dir/out for the export.
class DataToolTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    world = dir / "world";
    // The output lies beside the world and not in it, because the tool refuses to write inside the
    // world it exports.
    out = dir / "out";
    WriteWorld(world);
    UseBackend(backend);  // the world maker draws on a platform of its own
    fs::create_directories(out);
  }

  // Reads a world file by its host path relative to the world.
  Bytes WorldBytes(const std::string& name) { return ReadHostFile(world / name); }

  // Exports the fixture's world into out, with further options after the fixed ones. Nothing
  // clears out between calls, so a test that counts the files of a second run removes the
  // directory first.
  ToolRun Export(std::vector<std::string> options = {}) {
    std::vector<std::string> args = {"export", world.string(), "--out", out.string()};
    args.insert(args.end(), options.begin(), options.end());
    return RunTool(args);
  }

  fs::path world, out;
};
}  // namespace

namespace {
// A table of one header row.
Table Flat(const std::vector<std::string>& captions, std::vector<std::vector<Cell>> rows) {
  Table table{"t", "", 1, {}, std::move(rows)};
  // Spans are half-open: caption c covers columns c to c + 1 and header rows 0 to 1, which makes
  // one cell for each column.
  for (std::size_t c = 0; c < captions.size(); ++c) table.header.push_back({captions[c], static_cast<int>(c), static_cast<int>(c) + 1, 0, 1});
  return table;
}
}  // namespace

TEST(Real48Text, TheShortestDecimalThatIsTheSameSixByteReal) {
  // Byte 0 is the exponent with a bias of 129, bytes 1 to 5 the fraction after an implied leading
  // one, low byte first, and the top bit of byte 5 the sign. So 84h with 40h at the end is 1.5
  // times 2^3, or 12. An exponent of 0 means zero whatever the other bytes hold, which the first
  // case checks.
  const std::pair<Real48, const char*> cases[] = {
      {{0, 0x12, 0x34, 0x56, 0x78, 0x9A}, "0"},
      {{0x80, 0, 0, 0, 0, 0}, "0.5"},
      {{0x84, 0, 0, 0, 0, 0x40}, "12"},
      {{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0xCC}, "-0.1"},        // held as -0.10000000000002274
      {{0x80, 0x66, 0x66, 0x66, 0x66, 0x66}, "0.9"},         // held as 0.89999999999963620
      {{0x01, 0, 0, 0, 0, 0}, "2.938735877056e-39"},                // the smallest
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, "1.701411834603e+38"},  // the largest
      {{0xA8, 0, 0, 0, 0, 0}, "549755813888"},                      // 2^39, every digit needed
      {{0x6E, 0, 0, 0, 0, 0}, "0.000001907348632812"},              // 2^-19, without an exponent
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(Real48Text(DecodeReal48(bytes)), text);
  // Any six-byte real: the text reads back to it, and one digit fewer would not.
  std::uint64_t seed = 0x9E3779B97F4A7C15u;
  // The seed is fixed, so a failure comes back in the next run with the same value.
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    Real48 bytes;
    // The six bytes come from bits 16 to 63 of the state. The lowest bits of such a generator
    // repeat after a few steps and would make poor exponents and fractions.
    for (int b = 0; b < 6; ++b) bytes[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(seed >> (8 * b + 16));
    const double value = DecodeReal48(bytes);
    const std::string text = Real48Text(value);
    // The comparison is exact: a six-byte real has 40 significant bits, which a double holds
    // without rounding. The first failure ends the test, so one wrong rule does not print
    // thousands of lines.
    ASSERT_EQ(NearestReal48(ParsedNumber(text)), value) << text;
    EXPECT_LE(SignificantDigits(text), kReal48Digits) << text;
  }
}

TEST(Real48Text, AValueShownScaledIsTheShortestThatGivesItsRealBack) {
  // A rate of 0.3 in the phase file, shown as a percent: the six-byte real
  // of 100 times it is 30.00000000003, which is what it reads unscaled.
  for (const auto& [rate, scale, text] : {std::tuple{0.3, 100.0, "30"}, std::tuple{0.0625 / 12, 1200.0, "6.25"},
                                          std::tuple{0.017, 100.0, "1.7"}, std::tuple{0.105, 100.0, "10.5"}}) {
    // Two roundings happen here, as with a value from a file: the rate to a six-byte real, then
    // its scaled value to another. The text is right when dividing it by the scale leads back to
    // the first real. For 0.3 that is "30", although shown itself is 30.00000000003.
    const double instrument = NearestReal48(rate), shown = NearestReal48(scale * instrument);
    EXPECT_EQ(Real48Text(shown, scale), text);
    EXPECT_EQ(NearestReal48(ParsedNumber(text) / scale), instrument) << text;
    EXPECT_EQ(ShortestReal48(shown, scale), ParsedNumber(text));
  }
  EXPECT_EQ(Real48Text(NearestReal48(100 * NearestReal48(0.3))), "30.00000000003") << "the noise the scale takes away";
}

TEST(CsvText, QuotesFieldsThatNeedItAndEndsLinesInCrLf) {
  const Table table = Flat({"a", "b,c"}, {{"say \"hi\"", "two\r\nlines"}, {"", "plain"}});
  // An empty format means UTF-8, commas, decimal points and no byte-order mark. Of the four cells
  // below the head, the one with quotes and the one with a line break are quoted, while the empty
  // and the plain one stay bare.
  const std::string text = CsvText(table, {});
  EXPECT_EQ(text, "a,\"b,c\"\r\n\"say \"\"hi\"\"\",\"two\r\nlines\"\r\n,plain\r\n");
  // Reading the text back shows that the doubled quotes and the line break inside a field give the
  // original cells again, and not merely the expected bytes.
  EXPECT_EQ(ParseCsv(text), (Csv{{"a", "b,c"}, {"say \"hi\"", "two\r\nlines"}, {"", "plain"}}));
}

TEST(CsvText, EncodingsSeparatorsAndDecimalMarks) {
  // Captions sit in a table in code page 866, so the second case below passes them through and the
  // others convert them. The second member of Number does not pad the CSV text: -2.5 with a 2
  // stays "-2.5" and not "-2.50".
  const Table table = Flat({Utf8ToCp866("Прибыль"), "x;y"}, {{::Number{-2.5, 2}, ::Number{1000, 0}}});
  // Which field is quoted follows from the separator. With ";" the caption "x;y" needs quotes and
  // "-2,5" does not. With a comma as both separator and decimal mark it is the number that needs
  // them, or it would fall into two fields.
  const std::pair<CsvFormat, std::string> cases[] = {
      {{}, "Прибыль,x;y\r\n-2.5,1000\r\n"},
      {{.encoding = TextEncoding::kCp866}, Utf8ToCp866("Прибыль") + ",x;y\r\n-2.5,1000\r\n"},
      {{.byteOrderMark = true}, "\xEF\xBB\xBFПрибыль,x;y\r\n-2.5,1000\r\n"},
      {{.separator = ';', .decimalMark = ','}, "Прибыль;\"x;y\"\r\n-2,5;1000\r\n"},
      {{.decimalMark = ','}, "Прибыль,x;y\r\n\"-2,5\",1000\r\n"},
  };
  for (const auto& [format, text] : cases) EXPECT_EQ(CsvText(table, format), text);
}

TEST(CsvText, CaptionsSpanningColumnsHeadEachOfThem) {
  // The numbers of a span are its first column, the column after its last, its first header row
  // and the row after its last. "Group" covers columns 1 and 2 of row 0 and is repeated before "x"
  // and "y". "A" covers both rows of its column and is written once.
  Table table{"t", "", 2, {{"A", 0, 1, 0, 2}, {"Group", 1, 3, 0, 1}, {"x", 1, 2, 1, 2}, {"y", 2, 3, 1, 2}}, {}};
  EXPECT_EQ(CsvText(table, {}), "A,Group / x,Group / y\r\n");
}

// Damaged Headers.Rep records of report 0 (a head of one row between band
// boundaries 0 and 1; boundary 2 is the table's bottom): a cell reaching
// the bottom keeps its head row, one wholly below the head has none.
TEST(ReportTable, HeadCellsStayInTheHeadRows) {
  LayoutHeader header;
  header.count = 2;
  // The first byte counts what follows it: two span bytes and the caption, so 4 for "AB". In a
  // span byte the high four bits are where the cell begins and the low four where it ends.
  header.records[0] = {4, 0x01, 0x02, 'A', 'B'};  // columns 0 to 1, bands 0 to 2
  header.records[1] = {3, 0x12, 0x21, 'C'};        // columns 1 to 2, bands 2 to 1
  ReportFile report;
  const Table table = ReportTable("t-", 0, header, report);
  // The loop compares each span with this number, so the test stops here if the head itself came
  // out wrong.
  ASSERT_EQ(table.headerRows, 1);
  // Each span has to cover at least one row and end within the head. The first record reaches down
  // to band 2 and must be cut to the one head row.
  for (const HeaderSpan& span : table.header) {
    EXPECT_LT(span.top, span.bottom) << span.caption;
    EXPECT_LE(span.bottom, table.headerRows) << span.caption;
  }
  EXPECT_EQ(table.header[0].caption, "AB");
  EXPECT_EQ(table.header[1].caption, "") << "column 1 takes an empty caption";
}

TEST(CsvText, CaptionLinesJoinedAsWords) {
  // "~" ends a caption's line. A hyphen right after a letter at the end of a line is a split word
  // and goes together with the break, so "обо-~рота" becomes "оборота". Any other break becomes a
  // blank, and runs of breaks and blanks shrink to one blank, with none left at the ends.
  const std::pair<const char*, const char*> cases[] = {
      {"Подо-~ходный~налог %", "Подоходный налог %"},
      {"Госу-~дарств.~закупки", "Государств. закупки"},
      {" Чистый ~ экспорт", "Чистый экспорт"},
      {"Налог с~обо-~рота", "Налог с оборота"},
      {"Доходы~-~расходы", "Доходы - расходы"},  // a lone dash is no hyphen
      {"a~~b~", "a b"},
  };
  for (const auto& [caption, joined] : cases) EXPECT_EQ(Cp866ToUtf8(JoinedCaption(Utf8ToCp866(caption))), joined) << caption;
}

TEST(CsvText, FileNamesSpellTitlesInLatinLetters) {
  // A title becomes lower-case Latin letters and digits, with a single hyphen for each run of
  // other characters and none at either end: " a, b!" gives "a-b". The soft sign has no letter of
  // its own, as "Прибыль" shows. The titles go in as code page 866, the way the program holds
  // them.
  const std::pair<std::string, const char*> cases[] = {
      {Utf8ToCp866("Прибыль банков"), "pribyl-bankov"},
      {Utf8ToCp866("ЧНП и национальный доход"), "chnp-i-natsionalnyy-dokhod"},
      {Utf8ToCp866("Государственный бюджет"), "gosudarstvennyy-byudzhet"},
      {"PRS1", "prs1"},
      {" a, b!", "a-b"},
  };
  for (const auto& [title, name] : cases) EXPECT_EQ(FileNameOf(title), name);
}

TEST_F(DataToolTest, ReportsReadBackAsTheReportFileAndHeadersRepHoldThem) {
  ASSERT_EQ(Export().exitCode, 0);
  // The headings are checked against the raw bytes of Headers.Rep and the values against the
  // program's own report reader, so an error in the tool's tables cannot hide in the expected
  // values.
  const Bytes headers = WorldBytes("Headers.Rep");
  for (const char* player : {"PRS1", "PRS2", "PRS3"}) {
    ReportFile report;
    ASSERT_EQ(OpenReportFile(report, std::string(player) + "\\Reports.prz"), 0);
    for (int k = 0; k < kReportCount; ++k) {
      // The report's number has two digits, and its title follows in Latin letters: report 0 ends
      // in "report-00-istoriya-resheniy.csv".
      const std::string name = CurrentCycleFile(world, player, std::string("report-") + (k < 10 ? "0" : "") + std::to_string(k) + "-" +
                                                                   FileNameOf(ReportTitles[static_cast<std::size_t>(k)].view()) + ".csv");
      const Csv csv = ReadCsv(out / name);
      // One line for the headings and one for each month. The test stops on another count, since
      // the loops below index the lines without looking at the size.
      ASSERT_EQ(csv.size(), report.months + 1) << name;
      // A layout can serve more than one report, so the columns and header records are looked up
      // by LayoutOf(k) and not by k. The records of layout n run from HeaderRanges[n] up to, but
      // not including, HeaderRanges[n + 1].
      const ReportLayout& layout = ReportLayouts[static_cast<std::size_t>(LayoutOf(k))];
      // Each column's heading: the captions of the records over it, straight
      // from the file's bytes, the upper band first, their lines joined.
      ASSERT_EQ(csv[0].size(), static_cast<std::size_t>(layout.Columns())) << name;
      for (int column = 0; column < layout.Columns(); ++column) {
        std::string expected;
        for (int band = 0; band < layout.bandBoundaries; ++band)
          for (int r = HeaderRanges[LayoutOf(k)]; r < HeaderRanges[LayoutOf(k) + 1]; ++r) {
            const std::uint8_t* rec = &headers[static_cast<std::size_t>(r) * kHeaderRecordSize];
            // A record counts only in the band where its cell begins, so a cell several bands high
            // gives its caption once. It heads the columns from its high four bits up to, but not
            // including, its low four: 13h covers columns 1 and 2.
            if ((rec[2] >> 4) != band || (rec[1] >> 4) > column || (rec[1] & 15) <= column) continue;
            // The length byte also counts the two span bytes, so the caption is two shorter.
            const std::string caption(reinterpret_cast<const char*>(rec + 3), rec[0] - 2u);
            expected += (expected.empty() ? "" : "/") + Letters(Cp866ToUtf8(caption));
          }
        const std::string& heading = csv[0][static_cast<std::size_t>(column)];
        // Where no record covers the column, the tool's own heading "Год месяц" is expected, here
        // without its blank. A layout that names the month column in the file keeps the file's
        // text, as "Год мес." of report 6 below.
        EXPECT_EQ(Letters(heading), expected.empty() ? "Годмесяц" : expected) << name << " column " << column;
        EXPECT_EQ(heading.find("- "), std::string::npos) << "a line-break hyphen kept: " << heading;
      }
      ReportRow row{};
      for (std::size_t m = 0; m < report.months; ++m) {  // at most the 48 of the two pages
        // The reader fills row with the values of report k alone, in the order of the report's
        // columns.
        ReadReportRow(report, m, k, row);
        EXPECT_EQ(csv[m + 1][0], MonthLabel(static_cast<int>(m)));
        // Field 0 is the month, so value v is in field v + 1. Both sides go through Shown because
        // report 0 writes "30" for a stored 30.00000000003, and each comes to the real of 0.3 once
        // divided by 100. The other reports have a scale of 1, so their six-byte reals must match
        // as they are.
        for (int v = 0; v < ReportValueCount(k); ++v)
          EXPECT_EQ(Shown(ParsedNumber(csv[m + 1][v + 1u]), k, v), Shown(row[static_cast<std::size_t>(v)], k, v)) << name << " month " << m;
      }
    }
    CloseReportFile(report);
  }
  // Headings of two bands and three bands, and the month column.
  const Csv personal = ReadCsv(out / CurrentCycleFile(world, "PRS1", "report-06-lichnye-dokhody-i-raskhody.csv"));
  EXPECT_EQ(personal[0][0], "Год мес.");
  EXPECT_EQ(personal[0][1], "Личные доходы / Оплата труда");
  EXPECT_EQ(personal[0][2], "Личные доходы / Проценты");
  EXPECT_EQ(personal[0][11], "Зарплата $ в час / реал");
  const Csv decisions = ReadCsv(out / CurrentCycleFile(world, "PRS1", "report-00-istoriya-resheniy.csv"));
  EXPECT_EQ(decisions[0][4], "Подоходный налог %");
  EXPECT_EQ(decisions[0][5], "Государств. закупки % ВНП");
  EXPECT_EQ(decisions[1][0], "1993-01");
  EXPECT_EQ(decisions[13][0], "1994-01");
}

TEST_F(DataToolTest, GraphSeriesReadBackAsTheGraphFileHoldsThem) {
  ASSERT_EQ(Export().exitCode, 0);
  for (const char* player : {"PRS1", "PRS2", "PRS3"}) {
    GraphFile graph;
    ASSERT_EQ(ReadGraphFile(std::string(player) + "\\Graphs.prz", graph), 0);
    const Csv csv = ReadCsv(out / CurrentCycleFile(world, player, "graphs.csv"));
    // The headings and one line per month. The indexes in the loop below rely on this count and on
    // the next one.
    ASSERT_EQ(csv.size(), static_cast<std::size_t>(graph.months) + 1) << player;
    ASSERT_EQ(csv[0].size(), 1u + kGraphSeries);
    for (int m = 0; m < graph.months; ++m) {
      EXPECT_EQ(csv[m + 1][0], MonthLabel(m));
      // Series p stands in field 1 + p, after the month. The graph values are written unscaled, so
      // the text has to read back to exactly the stored six-byte real.
      for (int p = 0; p < kGraphSeries; ++p) EXPECT_EQ(Real48Of(csv[m + 1][1 + p]), graph.series[p][m]) << player << " month " << m;
    }
  }
  // Each series under its indicator, the paired ones with their legends.
  const Csv csv = ReadCsv(out / CurrentCycleFile(world, "PRS1", "graphs.csv"));
  EXPECT_EQ(csv[0][0], "Год месяц");
  EXPECT_EQ(csv[0][1], "Совокупный объем производства");
  EXPECT_EQ(csv[0][2], "Средняя ставка заработной платы / номинальная");
  EXPECT_EQ(csv[0][3], "Средняя ставка заработной платы / реальная");
  EXPECT_EQ(csv[0][6], "Личные доходы и расходы / расходы");
  EXPECT_EQ(csv[0][7], "Уровень безработицы");
  EXPECT_EQ(csv[0][24], "Валовый национальный продукт / реальный");
  EXPECT_EQ(csv[0][25], "Процент по гос.долгу");
}

TEST_F(DataToolTest, HistoryAndRegistryReadBackAsTheirFilesHoldThem) {
  ASSERT_EQ(Export().exitCode, 0);
  for (const char* player : {"PRS1", "PRS2", "PRS3"}) {
    const Bytes file = WorldBytes(std::string(player) + "/PlHis.prz");
    const Csv history = ReadCsv(out / (Prefix(world, player) + "-history.csv"));
    const Csv summary = ReadCsv(out / (Prefix(world, player) + "-history-summary.csv"));
    EXPECT_EQ(history[0], (std::vector<std::string>{"Цикл", "Месяц", "РЕЙТИНГ", "РЕАЛЬНЫЙ ВНП (млрд $)", "ТЕМП ИНФЛЯЦИИ (%)",
                                                    "УРОВЕНЬ БЕЗРАБОТИЦЫ (%)"}));
    EXPECT_EQ(summary[0], (std::vector<std::string>{"Цикл", "Кол-во сыгранных месяцев", "РЕЙТИНГ / начало", "РЕЙТИНГ / конец",
                                                    "РЕАЛЬНЫЙ ВНП (млрд $) / начало", "РЕАЛЬНЫЙ ВНП (млрд $) / конец",
                                                    "ТЕМП ИНФЛЯЦИИ (%) / начало", "ТЕМП ИНФЛЯЦИИ (%) / конец",
                                                    "УРОВЕНЬ БЕЗРАБОТИЦЫ (%) / начало", "УРОВЕНЬ БЕЗРАБОТИЦЫ (%) / конец"}));
    // One line per whole record of the history, below the headings.
    ASSERT_EQ(summary.size(), file.size() / kCycleRecordSize + 1) << player;
    // Runs on through the cycles without starting again, because the months of the cycles follow
    // one another in one table. The check after the loop shows that no line comes after the last
    // month.
    std::size_t line = 1;
    for (std::size_t c = 0; c < file.size() / kCycleRecordSize; ++c) {
      // The expected values are decoded from the file's own bytes, record by record.
      const CycleRecord cycle = DecodeCycleRecord(&file[c * kCycleRecordSize]);
      for (int m = 0; m < cycle.monthCount; ++m, ++line) {
        ASSERT_LT(line, history.size());
        EXPECT_EQ(history[line][0], std::to_string(c + 1));
        EXPECT_EQ(history[line][1], std::to_string(m + 1));
        for (int s = 0; s < kCycleSeries; ++s)
          EXPECT_EQ(Real48Of(history[line][2 + s]), cycle.series[s][m]) << player << " cycle " << c + 1 << " month " << m + 1;
      }
      // The start is the second month (the first of a one-month cycle), the
      // end the last played.
      const int start = cycle.monthCount >= 2 ? 1 : 0, end = cycle.monthCount - 1;
      const std::vector<std::string>& row = summary[c + 1];
      EXPECT_EQ(row[1], std::to_string(cycle.monthCount));
      for (int s = 0; s < kCycleSeries; ++s) {
        // Each series has two fields after the cycle's number and its count of months. The
        // inflation, series 2, has its start in field 6 and its end in field 7.
        EXPECT_EQ(Real48Of(row[2 + 2 * s]), cycle.series[s][start]) << player << " cycle " << c + 1;
        EXPECT_EQ(Real48Of(row[3 + 2 * s]), cycle.series[s][end]) << player << " cycle " << c + 1;
      }
    }
    EXPECT_EQ(line, history.size()) << player;
  }
  const Csv registry = ReadCsv(out / "registry.csv");
  // The month index counts from January 1993, so 29 is two years and five months on, June 1995,
  // and 47 is December 1996. A player without a directory has an empty second field and stands at
  // month 0.
  const Csv expected = {{"ИМЯ ПРЕЗИДЕНТА", "Каталог", "Сохраненная игра", "Номер месяца", "Месяц", "Год"},
                        {"Иванов Сергей", "PRS1", "1", "29", "6", "1995"},
                        {"Петрова Анна", "PRS2", "0", "47", "12", "1996"},
                        {"Кузнецов Олег", "", "0", "0", "1", "1993"},
                        {"Смирнова Елена", "PRS3", "2", "6", "7", "1993"},
                        {"Волков Дмитрий", "", "0", "0", "1", "1993"}};
  EXPECT_EQ(registry, expected);
}

TEST_F(DataToolTest, OnePlayerInCodePage866) {
  // The number is that of the directory and not of the registry's line: PRS3 belongs to the fourth
  // player.
  const ToolRun run = Export({"--player", "3", "--encoding", "cp866"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The registry is written whichever player is chosen, and no file of another player may stand
  // beside it.
  for (const auto& [name, bytes] : Snapshot(out)) EXPECT_TRUE(name == "registry.csv" || name.rfind("prs3-", 0) == 0) << name;
  const Bytes registry = ReadHostFile(out / "registry.csv");
  const std::string name = Utf8ToCp866("Смирнова Елена");
  // The line break before the name and the directory after it show that the name fills the first
  // field of its line in code page 866.
  EXPECT_NE(std::string(registry.begin(), registry.end()).find("\r\n" + name + ",PRS3,"), std::string::npos);
}

TEST_F(DataToolTest, NeitherCommandChangesTheWorld) {
  // The snapshot holds names as well as bytes, so a file left in the world would show just as a
  // changed one does.
  const auto before = Snapshot(world);
  EXPECT_EQ(Export().exitCode, 0);
  EXPECT_EQ(Export({"--format", "xlsx"}).exitCode, 0);
  EXPECT_EQ(Export({"--excel", "--separator", ";", "--decimal", ","}).exitCode, 0);
  EXPECT_EQ(RunTool({"check", world.string()}).exitCode, 0);
  EXPECT_TRUE(Snapshot(world) == before);
}

// A workbook is stamped with the platform's clock and nothing else that
// changes between runs: under one fixed clock the same world gives the same
// bytes, a second later other ones.
TEST_F(DataToolTest, WorkbooksAreTheSameBytesUnderTheSameClock) {
  // Exports once under a fixed clock and returns what was written. Removing the directory first
  // keeps the files of an earlier call out of the snapshot.
  const auto workbooksAt = [&](std::int64_t seconds) {
    FixWallClock(seconds);
    fs::remove_all(out);
    const ToolRun run = Export({"--format", "xlsx"});
    // The real clock comes back before the result is checked, so the tests that follow do not run
    // under the fixed one.
    FixWallClock(std::nullopt);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return Snapshot(out);
  };
  const auto first = workbooksAt(946684800);
  EXPECT_EQ(first.size(), 4u) << "the registry and three players";
  EXPECT_TRUE(workbooksAt(946684800) == first);
  const auto later = workbooksAt(946684801);
  ASSERT_EQ(later.size(), first.size());
  // Compares workbook by workbook, so one that ignored the clock could not hide behind the others.
  for (const auto& [name, bytes] : later) EXPECT_NE(bytes, first.at(name)) << name << " is not stamped with the clock";
}

TEST_F(DataToolTest, AFileThatCannotBeWrittenLeavesNothingHalfWritten) {
  fs::create_directories(out / "registry.csv");  // a directory where the file should go
  const ToolRun run = Export();
  EXPECT_EQ(run.exitCode, 2);
  // Searching from position 0 backwards makes this a test of the beginning. What follows the colon
  // is the reason and is left open.
  EXPECT_EQ(run.err.rfind("macrogame-data: cannot write " + (out / "registry.csv").string() + ": ", 0), 0u) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  const auto left = Snapshot(out);
  // The snapshot lists directories too, so the one entry is the directory in the way. Neither a
  // temporary file nor the table of any player remains.
  EXPECT_EQ(left.size(), 1u) << "only the directory in the way";
}

TEST_F(DataToolTest, AMissingPlayerFileLeavesOutItsTablesOnly) {
  fs::remove(world / "PRS2" / "Reports.prz");
  const ToolRun run = Export();
  // Code 1 means that the export went through with something left out, unlike the 2 of an output
  // that cannot be written.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "macrogame-data: PRS2\\Reports.prz cannot be read; its tables are left out\n");
  // The tables that come from the player's other files are still written, and so are the reports
  // of the next player.
  EXPECT_TRUE(fs::exists(out / (Prefix(world, "PRS2") + "-history.csv")));
  EXPECT_TRUE(fs::exists(out / CurrentCycleFile(world, "PRS2", "graphs.csv")));
  EXPECT_FALSE(fs::exists(out / CurrentCycleFile(world, "PRS2", "report-00-istoriya-resheniy.csv")));
  EXPECT_TRUE(fs::exists(out / CurrentCycleFile(world, "PRS3", "report-00-istoriya-resheniy.csv")));
}

TEST_F(DataToolTest, UsageErrorsAreOneLineAndWriteNothing) {
  // A command line and how its complaint begins. What may follow, such as a reason from the
  // system, is not compared.
  struct Case {
    std::vector<std::string> args;
    std::string error;  // the start of the one line on standard error
  };
  const std::string w = world.string(), o = out.string();
  const Case cases[] = {
      {{}, "macrogame-data: no command given"},
      {{"print", w}, "macrogame-data: unknown command print"},
      {{"export"}, "macrogame-data: export needs the world's directory"},
      {{"export", (dir / "nowhere").string(), "--out", o}, "macrogame-data: no world at " + (dir / "nowhere").string()},
      {{"export", w, "--out", o, "--player", "7"}, "macrogame-data: no player of Pl.dat has the directory PRS7"},
      {{"export", w, "--out", o, "--player", "x"}, "macrogame-data: --player wants a directory number 0 to 15"},
      {{"export", w, "--out", (world / "Pl.dat").string()}, "macrogame-data: cannot write into " + (world / "Pl.dat").string() + ": " + (world / "Pl.dat").string() + " is not a directory"},
      {{"export", w, "--out", (world / "PRS1" / "new" / "dir").string()}, "macrogame-data: cannot write into " + (world / "PRS1" / "new" / "dir").string() + ": it is inside the world"},
      {{"export", w, "--out", (world / "PRS1").string()}, "macrogame-data: cannot write into " + (world / "PRS1").string() + ": it is inside the world"},
      {{"export", w, "--out", o, "--encoding", "latin1"}, "macrogame-data: --encoding is utf-8 or cp866"},
      {{"export", w, "--out", o, "--format", "ods"}, "macrogame-data: --format is csv or xlsx"},
      {{"export", w, "--out", o, "--separator", "|"}, "macrogame-data: --separator is \",\", \";\" or tab"},
      {{"export", w, "--out", o, "--decimal", ";"}, "macrogame-data: --decimal is \".\" or \",\""},
      {{"export", w, "--out", o, "--fast"}, "macrogame-data: unknown option --fast"},
      {{"check"}, "macrogame-data: check needs the world's directory"},
      {{"check", w, w}, "macrogame-data: check takes the world's directory alone"},
      {{"check", (dir / "nowhere").string()}, "macrogame-data: no world at "},
  };
  // The snapshot covers the whole test directory, with the world and the output. It would show a
  // directory made for a refused export as well as a file.
  const auto before = Snapshot(dir);
  for (const Case& c : cases) {
    const ToolRun run = RunTool(c.args);
    EXPECT_EQ(run.exitCode, 2) << c.error;
    EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << run.err;
    // Exactly one line end, so no usage text follows the complaint.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_TRUE(Snapshot(dir) == before);
}

TEST(DataTool, HelpForTheProgramAndEachCommand) {
  // Help is no error: it goes to standard output with code 0, and it is given for a command even
  // when the world that the command needs is missing.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--help"}, "usage: macrogame-data COMMAND WORLD... [OPTIONS]"},
      {{"help"}, "usage: macrogame-data COMMAND WORLD... [OPTIONS]"},
      {{"class", "--help"}, "usage: macrogame-data class WORLD... [--out DIR] [--format xlsx|csv] [CSV OPTIONS]"},
      {{"export", "--help"}, "usage: macrogame-data export WORLD [--player N] [--out DIR] [--format csv|xlsx] [CSV OPTIONS]"},
      {{"check", "-h"}, "usage: macrogame-data check WORLD"},
  };
  for (const auto& [args, first] : cases) {
    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.exitCode, 0);
    // The first line alone is compared, so the explanations below it can change without touching
    // the test.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), first);
    EXPECT_EQ(run.err, "");
  }
}

// The damaged worlds below build on this: as the sound world gives no line at all, a single line
// there comes from the damage alone.
TEST_F(DataToolTest, CheckFindsNothingInTheDemoWorld) {
  const ToolRun run = RunTool({"check", world.string()});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

TEST_F(DataToolTest, FilesCutAnywhereNeverStopTheTool) {
  const auto sound = Snapshot(world);
  for (const auto& [name, bytes] : sound) {
    // The snapshot holds the directories as entries too, and those cannot be cut.
    if (fs::is_directory(world / name)) continue;
    // Nothing at all, less than a record of most files, the middle, and all but the last byte.
    for (const std::size_t size : {std::size_t{0}, std::size_t{7}, bytes.size() / 2, bytes.size() - 1}) {
      // Leaves out sizes that cut nothing. For an empty file the last size wraps round to the
      // largest number and is left out here as well.
      if (size >= bytes.size()) continue;
      WriteHostBytes(world / name, Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)));
      const ToolRun check = RunTool({"check", world.string()});
      EXPECT_TRUE(check.exitCode == 0 || check.exitCode == 1) << name << " cut to " << size;
      // The export runs for the registry, the report heads and the players' files. For the others,
      // such as the pictures, the default result stands in and passes the check below.
      const bool exported = name == "Pl.dat" || name == "Headers.Rep" || name.rfind("PRS", 0) == 0;
      const ToolRun run = exported ? Export() : ToolRun{};
      EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << name << " cut to " << size << ": " << run.err;
      // Each file is whole again before the next one is cut, so two damages never meet.
      WriteHostBytes(world / name, bytes);
    }
  }
  // Shows both that the tool changed nothing and that the loop put each file back.
  EXPECT_TRUE(Snapshot(world) == sound);
}

namespace {
// One damage to a sound world with the finding it must give. The name also becomes the name of the
// test, so no two may be alike.
struct Damage {
  const char* what;
  std::function<void(const fs::path& world)> damage;
  std::string line;  // what check prints, the only line
};

// GoogleTest finds this function by the type of its argument and prints the damage's name with a
// failure, where it would otherwise print the bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* os) { *os << damage.what; }

// Lengthens a file by count bytes of 81h. Whole six-byte values of this filler are finite reals a
// little below -1, so added months bring no finding about numbers beyond 1E38.
void Append(const fs::path& path, std::size_t count) {
  Bytes bytes = ReadHostFile(path);
  bytes.resize(bytes.size() + count, 0x81);
  WriteHostBytes(path, bytes);
}

// Sets the exact size, cutting the file or filling it up with 81h.
void Resize(const fs::path& path, std::size_t size) {
  Bytes bytes = ReadHostFile(path);
  bytes.resize(size, 0x81);
  WriteHostBytes(path, bytes);
}

void SetByte(const fs::path& path, std::size_t offset, std::uint8_t value) {
  Bytes bytes = ReadHostFile(path);
  // An offset past the end throws and so fails the test, where writing nothing would leave the
  // world undamaged.
  bytes.at(offset) = value;
  WriteHostBytes(path, bytes);
}

// The six-byte real at `index` (counted in six-byte values from the start).
void SetReal(const fs::path& path, int index, const Real48& value) {
  // The index runs through the whole file: in Graphs.prz, kGraphSeries + 3 is the fourth value of
  // the second month.
  for (std::size_t b = 0; b < value.size(); ++b) SetByte(path, static_cast<std::size_t>(index) * 6 + b, value[b]);
}

// The registry's byte `offset` of record `record` (from 0).
void SetPlayerByte(const fs::path& world, int record, int offset, std::uint8_t value) {
  SetByte(world / "Pl.dat", static_cast<std::size_t>(record * kPlayerRecordSize + offset), value);
}

// Appends n copies of record `record` (from 0).
void RepeatRecord(const fs::path& path, int size, int record, int n) {
  Bytes bytes = ReadHostFile(path);
  // The record is copied out first, because a vector must not be given a range of its own elements
  // to insert.
  const Bytes copy(bytes.begin() + record * size, bytes.begin() + (record + 1) * size);
  for (int i = 0; i < n; ++i) bytes.insert(bytes.end(), copy.begin(), copy.end());
  WriteHostBytes(path, bytes);
}

// The helpers count records from 0 and the expected lines from 1: byte 12 * 51 + 1 is the column
// span of record 13, and 78h there means columns 7 to 8. The reals are worked out as bytes: {85h,
// 0, 0, 0, 0, 70h} is 1.875 times 2^4, month 30. Each damage must cause one finding and no second
// one, so the other files have to stay in step with what it changes.
const Damage kDamages[] = {
    {"no driver", [](const fs::path& w) { fs::remove(w / "egavga.bgi"); },
     "egavga.bgi: missing: the program writes \"Файл  EGAVGA.BGI  не найден\" and ends"},
    {"no title picture", [](const fs::path& w) { fs::remove(w / "TITLESCR"); },
     "TITLESCR: missing: the title screen shows \"Файл TITLESCR не найден\" for 2 seconds"},
    {"no menu picture", [](const fs::path& w) { fs::remove(w / "MainPic"); },
     "MainPic: missing: the program ends with run-time error 2"},
    {"no sprite", [](const fs::path& w) { fs::remove(w / "MainPic4"); },
     "MainPic4: missing: the program shows \"Файл MainPic4 не найден\" and ends"},
    {"no phase", [](const fs::path& w) { fs::remove(w / "PRS1" / "Faza.dat"); },
     "PRS1\\Faza.dat: missing: the program shows \"Файл Faza.dat не найден\" and ends"},
    {"no history", [](const fs::path& w) { fs::remove(w / "PRS2" / "PlHis.prz"); },
     "PRS2\\PlHis.prz: missing: the program shows \"Файл PlHis.prz не найден\" and ends"},
    {"no graphs", [](const fs::path& w) { fs::remove(w / "PRS3" / "Graphs.prz"); },
     "PRS3\\Graphs.prz: missing: the program shows \"Файл Graphs.prz не найден\" and ends"},
    {"no reports", [](const fs::path& w) { fs::remove(w / "PRS1" / "Reports.prz"); },
     "PRS1\\Reports.prz: missing: the program shows \"Файл Reports.prz не найден\" and ends"},
    {"no layout file", [](const fs::path& w) { fs::remove(w / "Headers.Rep"); },
     "Headers.Rep: missing: the reports show \"Файл Headers.Rep не найден\" and end"},
    {"no registry", [](const fs::path& w) { fs::remove(w / "Pl.dat"); },
     "Pl.dat: missing: the program creates it empty, and nobody can play"},
    {"registry cut", [](const fs::path& w) { Append(w / "Pl.dat", 5); },
     "Pl.dat, record 6: 5 of its 23 bytes: cut short, never read"},
    {"history cut", [](const fs::path& w) { Resize(w / "PRS1" / "PlHis.prz", 2 * kCycleRecordSize + 100); },
     "PRS1\\PlHis.prz, record 3: 100 of its 1153 bytes: cut short, the history leaves it out; a new cycle or the "
     "saved game: the program ends with run-time error 100"},
    {"layout file cut", [](const fs::path& w) { Append(w / "Headers.Rep", 50); },
     "Headers.Rep, record 97: 50 of its 51 bytes: cut short, never read"},
    {"layout file short", [](const fs::path& w) { Resize(w / "Headers.Rep", 95 * 51); },
     "Headers.Rep: 95 header records, the ten layouts have 96: the reports miss the cells of the others"},
    {"phase short", [](const fs::path& w) { Resize(w / "PRS2" / "Faza.dat", 1109); },
     "PRS2\\Faza.dat: 1109 bytes, the phase has 1110: the program ends with run-time error 100"},
    {"phase long", [](const fs::path& w) { Resize(w / "PRS2" / "Faza.dat", 1116); },
     "PRS2\\Faza.dat: 1116 bytes, the phase has 1110: the last 6 are never read"},
    {"layout file long", [](const fs::path& w) { Append(w / "Headers.Rep", 51); },
     "Headers.Rep: 97 header records, the ten layouts read the first 96"},
    {"partial graph month", [](const fs::path& w) { Append(w / "PRS3" / "Graphs.prz", 6); },
     "PRS3\\Graphs.prz, month 8: 6 of its 150 bytes: cut short, never read"},
    {"partial report month", [](const fs::path& w) { Append(w / "PRS1" / "Reports.prz", 6 * 40); },
     "PRS1\\Reports.prz, month 31: 240 of its 558 bytes: cut short, never read"},
    {"49 graph months", [](const fs::path& w) { Append(w / "PRS2" / "Graphs.prz", 150); },
     "PRS2\\Graphs.prz: 49 months, the graphs show the first 48"},
    {"49 report months", [](const fs::path& w) { Append(w / "PRS2" / "Reports.prz", 558); },
     "PRS2\\Reports.prz: 49 months, the reports show the first 48"},
    {"no graph month", [](const fs::path& w) { Resize(w / "PRS3" / "Graphs.prz", 0); },
     "PRS3\\Graphs.prz: no whole month: the graphs have nothing to show"},
    // More finished cycles before those there, the current one last.
    {"six cycles", [](const fs::path& w) {
       Bytes history = ReadHostFile(w / "PRS1" / "PlHis.prz");
       // The first record is copied, because inserting at the front moves the original. With four
       // cycles in the demo history the loop below adds two, and the current cycle stays last, so
       // its month still agrees with the registry.
       const Bytes first(history.begin(), history.begin() + kCycleRecordSize);
       while (history.size() < 6 * kCycleRecordSize) history.insert(history.begin(), first.begin(), first.end());
       WriteHostBytes(w / "PRS1" / "PlHis.prz", history);
     },
     "PRS1\\PlHis.prz: 6 cycles, the history screen shows the last 5"},
    {"saved game without cycles", [](const fs::path& w) { Resize(w / "PRS1" / "PlHis.prz", 0); },
     "PRS1\\PlHis.prz: no cycle: a new cycle or the saved game: the program ends with run-time error 100"},
    // Петрова has no saved game, but a new cycle reads the last record too.
    {"history without cycles", [](const fs::path& w) { Resize(w / "PRS2" / "PlHis.prz", 0); },
     "PRS2\\PlHis.prz: no cycle: a new cycle or the saved game: the program ends with run-time error 100"},
    {"monthCount 0", [](const fs::path& w) { SetByte(w / "PRS1" / "PlHis.prz", 2 * kCycleRecordSize - 1, 0); },
     "PRS1\\PlHis.prz, record 2, monthCount: 0, outside 1 to 48"},
    {"monthCount 49", [](const fs::path& w) { SetByte(w / "PRS3" / "PlHis.prz", kCycleRecordSize - 1, 49); },
     "PRS3\\PlHis.prz, record 1, monthCount: 49, outside 1 to 48"},
    {"directory missing", [](const fs::path& w) { fs::remove_all(w / "PRS3"); },
     "Pl.dat, record 4, dirCode: 23h names PRS3, which does not exist: the program shows \"Файл PlHis.prz не найден\" and ends"},
    {"directory shared", [](const fs::path& w) { SetPlayerByte(w, 4, 21, 0x02); },
     "Pl.dat, record 5, dirCode: PRS2 is also the directory of record 2"},
    {"name too long", [](const fs::path& w) { SetPlayerByte(w, 2, 0, 21); },
     "Pl.dat, record 3, name: length 21, more than 20"},
    {"name with a control byte", [](const fs::path& w) { SetPlayerByte(w, 1, 3, 0x07); },
     "Pl.dat, record 2, name: control byte 07h at character 3"},
    {"ten players", [](const fs::path& w) { RepeatRecord(w / "Pl.dat", kPlayerRecordSize, 2, 5); },
     "Pl.dat: 10 players, the title screen shows the first 9"},
    {"header span outside", [](const fs::path& w) { SetByte(w / "Headers.Rep", 12 * 51 + 1, 0x78); },
     "Headers.Rep, record 13, spans: columns 7 to 8, bands 0 to 1, outside layout 1 (columns 0 to 7, bands 0 to 2): the cell is not drawn"},
    {"header span backwards", [](const fs::path& w) { SetByte(w / "Headers.Rep", 90 * 51 + 2, 0x10); },
     "Headers.Rep, record 91, spans: columns 5 to 6, bands 1 to 0, backwards: the cell is drawn over the cell of the forward spans"},
    {"title picture long", [](const fs::path& w) { Append(w / "TITLESCR", 80); },
     "TITLESCR: 112080 bytes, a picture has 112000: the last 80 are never read"},
    {"menu picture short", [](const fs::path& w) { Resize(w / "MainPic", 111999); },
     "MainPic: 111999 bytes, a picture has 112000: the program ends with run-time error 100"},
    {"sprite short", [](const fs::path& w) { Resize(w / "MainPic3", 1733); },
     "MainPic3: 1733 bytes, a sprite of its hot spot has 1734: the program ends with run-time error 100"},
    {"sprite of another size", [](const fs::path& w) { SetByte(w / "MainPic1", 0, 52); },
     "MainPic1, size words: 53x18 pixels, the hot spot is 54x18: the highlight is drawn out of place"},
    {"phase FFh", [](const fs::path& w) { SetReal(w / "PRS1" / "Faza.dat", 0, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}); },
     "PRS1\\Faza.dat, element 0: -1.701411834603e+38: beyond 1E38, no finite value; the fiscal editor accepts 0 to 100 "
     "(Налог с оборота, Ставка в %); the fiscal editor shows \"-1701411\" in its cell of 5 (Налог с оборота, Ставка в %), "
     "the value has 44 characters"},
    {"rating above 1", [](const fs::path& w) { SetReal(w / "PRS2" / "Faza.dat", kRatingElement, {0x81, 0, 0, 0, 0, 0x40}); },
     "PRS2\\Faza.dat, element 181: 1.5: the rating is a fraction from 0 to 1: the status panel shows \"150\""},
    {"negative reserve rate", [](const fs::path& w) { SetReal(w / "PRS3" / "Faza.dat", 14, {0x80, 0, 0, 0, 0, 0x80}); },
     "PRS3\\Faza.dat, element 14: -0.5: the monetary editor accepts no negative rate (Норма резервирования банковских вкладов, %)"},
    {"purchases too large for their cell", [](const fs::path& w) { SetReal(w / "PRS1" / "Faza.dat", 9, {0x87, 0, 0, 0, 0, 0x48}); },
     "PRS1\\Faza.dat, element 9: 100: the fiscal editor shows \"100000.0\" in its cell of 8 (Государственные закупки, млрд $), "
     "the value has 10 characters"},
    {"graph value beyond 1E38", [](const fs::path& w) { SetReal(w / "PRS3" / "Graphs.prz", kGraphSeries + 3, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}); },
     "PRS3\\Graphs.prz, month 2, value 4: 1.701411834603e+38, beyond 1E38: no finite value, and the screens search ranges from 1E38"},
    {"report values beyond 1E38", [](const fs::path& w) {
       // The two values are the sixth of month 2 and the first of month 4. The line names the
       // first one and gives the number of both.
       for (const int at : {kMonthValues + 5, 3 * kMonthValues}) SetReal(w / "PRS1" / "Reports.prz", at, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
     },
     "PRS1\\Reports.prz, month 2, value 6: -1.701411834603e+38, beyond 1E38: no finite value, and the screens search ranges from "
     "1E38 (2 such values)"},
    {"a graph month the game has not reached", [](const fs::path& w) { RepeatRecord(w / "PRS3" / "Graphs.prz", kGraphRecordSize, 6, 1); },
     "PRS3\\Graphs.prz: 8 months, the player's month index 6 has played 7: the screens' last month is not the game's"},
    {"a commit left pending", [](const fs::path& w) {
       // The pending file has the same bytes as the phase file it would replace. The world is
       // therefore sound whether the commit is finished or not, and the journal is the one thing
       // to report.
       const Bytes phase = ReadHostFile(w / "PRS2" / "Faza.dat");
       WriteHostBytes(w / "PRS2" / ".Faza.dat.partial", phase);
       // The journal names the final path with the size and checksum of the waiting file. They
       // must match, or the finding would be that of the damaged journal further below.
       WriteHostBytes(w / kJournalName, EncodeJournal({{.path = "PRS2/Faza.dat", .size = phase.size(), .checksum = Fnv1a(phase),
                                                        .kind = EntryKind::kReplaced, .offset = 0, .tail = {},
                                                        .movedTo = {}}}));
     },
     ".macrogame-journal: a commit left pending: the next start in play mode finishes it"},
    {"a damaged journal", [](const fs::path& w) { WriteHostBytes(w / kJournalName, Bytes{'M', 'G', 'J', '1', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}); },
     ".macrogame-journal: damaged, or not what the files it names hold: play mode refuses every step with a box, and touches "
     "nothing, until it is mended or removed"},
    {"a phase file a month ahead", [](const fs::path& w) { SetReal(w / "PRS1" / "Faza.dat", kPhaseElements, {0x85, 0, 0, 0, 0, 0x70}); },
     "PRS1\\Faza.dat: month index 30, the player's record has 29: the player's files are not of one month"},
    {"a history a month behind", [](const fs::path& w) { SetByte(w / "PRS1" / "PlHis.prz", 4 * kCycleRecordSize - 1, 29); },
     "PRS1\\PlHis.prz: the last cycle has 29 months, the player's month index 29 has played 30: the player's files are not of one "
     "month"},
    {"a model state of another month", [](const fs::path& w) { WriteHostBytes(w / "PRS1" / "Model.dat", StartCycle({}).files.state); },
     "PRS1\\Model.dat: month index 0, the player's record has 29: the player's files are not of one month"},
    {"a directory at the model state's name", [](const fs::path& w) { fs::create_directory(w / "PRS1" / "Model.dat"); },
     "PRS1\\Model.dat: cannot be read: play mode rebuilds the month from Faza.dat and Graphs.prz, and refuses every step "
     "while a directory stands at this name"},
    {"a report month missing", [](const fs::path& w) { Resize(w / "PRS1" / "Reports.prz", 29 * 6 * kMonthValues); },
     "PRS1\\Reports.prz: 29 months, the player's month index 29 has played 30: the screens' last month is not the game's"},
};
}  // namespace

// Each case gets a demo world of its own from the fixture, so no damage carries over into the
// next.
class DamagedWorldTest : public DataToolTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedWorldTest, CheckReportsExactlyTheFault) {
  GetParam().damage(world);
  // Taken after the damage, so the comparison at the end tests the check command alone.
  const auto before = Snapshot(world);
  const ToolRun run = RunTool({"check", world.string()});
  // The whole output is compared and not searched, so a second finding fails the test just as a
  // missing one does.
  EXPECT_EQ(run.out, GetParam().line + "\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Snapshot(world) == before);
}

INSTANTIATE_TEST_SUITE_P(Faults, DamagedWorldTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           // GoogleTest takes letters, digits and underscores in a parameter's
                           // name, so "49 graph months" becomes "49_graph_months".
                           std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return name;
                         });

namespace {
// Lies outside the codes the tool gives in these tests, 0 to 2, so a skipped preparation cannot
// pass for a result.
constexpr int kSkipped = 77;

// Runs `run` in a child process prepared by `prepare` and gives its exit
// code; kSkipped when the machine does not allow the preparation.
int InChild(const std::function<bool()>& prepare, const std::function<int()>& run) {
  // The preparations change the process itself: its directory, its rights, its mounts or its
  // standard error. In a child they end with it and leave the test program as it was.
  const pid_t child = fork();
  // _exit skips the exit handlers and the flushing of streams, which belong to the parent and
  // would otherwise run twice. A failed EXPECT in the child is not seen by the parent either, so
  // whatever the test wants to know has to be in the exit code.
  if (child == 0) _exit(prepare() ? run() : kSkipped);
  int status = 0;
  waitpid(child, &status, 0);
  // A child that a signal ended has no exit code and gives -1, which no test expects.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Permission bits then bind the process even when it runs as root.
bool WithoutPermissionOverride() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  // The present rights are read first, so that the two bits below are the only difference when
  // they are written back.
  if (syscall(SYS_capget, &header, data) != 0) return false;
  // Version 3 of the interface keeps 64 capabilities in two words of 32 bits, hence the division
  // for the word and the remainder for the bit. Giving up a right in the effective set needs no
  // privilege, so this works for an ordinary user too.
  for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) data[cap / 32].effective &= ~(1u << (cap % 32));
  return syscall(SYS_capset, &header, data) == 0;
}

// source mounted over target, in a mount namespace of the process's own.
bool BindMount(const fs::path& source, const fs::path& target) {
  // The order matters. The process first gets a mount namespace of its own, then its mounts are
  // made private so that nothing spreads back to the machine, and then comes the bind mount. Where
  // the machine forbids a step the result is false, and the child reports kSkipped.
  return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
}
}  // namespace

TEST_F(DataToolTest, LinksInTheOutputDirectoryNeverLeadTheExportIntoOtherFiles) {
  const auto world0 = Snapshot(world);
  // Where the temporary files once were: links to the world's files.
  fs::create_symlink(world / "PRS1" / "Graphs.prz", out / ("." + CurrentCycleFile(world, "PRS1", "graphs.csv.part")));
  // A hard link is the same file under a second name: opening it to write a temporary file would
  // empty the world's registry.
  fs::create_hard_link(world / "Pl.dat", out / ".registry.csv.part");
  // An older export's file is replaced; a link of a final name is left alone.
  const std::string older = CurrentCycleFile(world, "PRS2", "graphs.csv"), linked = CurrentCycleFile(world, "PRS3", "graphs.csv");
  // Stands for the file of an earlier export, which a new run may replace.
  WriteHostBytes(out / older, {'o', 'l', 'd'});
  // This link has the name of a finished file. Writing through it would overwrite the world's own
  // graphs, so the export has to refuse it.
  fs::create_symlink(world / "PRS3" / "Graphs.prz", out / linked);
  const ToolRun run = Export();
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("cannot write " + (out / linked).string() +
                         ": something other than a regular file has that name"),
            std::string::npos)
      << run.err;
  // The contents of the world are the real test: no link was followed for writing.
  EXPECT_TRUE(Snapshot(world) == world0);
  EXPECT_TRUE(fs::is_symlink(out / linked));
  // The file of the earlier export was replaced although the run as a whole failed on the link.
  EXPECT_NE(ReadHostFile(out / older), (Bytes{'o', 'l', 'd'}));
  for (const auto& entry : fs::directory_iterator(out)) {
    const std::string name = entry.path().filename().string();
    // Of the names that begin with a dot, the two planted links may be there. Any other would be a
    // temporary file that the failed run left.
    EXPECT_TRUE(name[0] != '.' || name.ends_with("graphs.csv.part") || name == ".registry.csv.part") << "left behind: " << name;
  }
}

TEST_F(DataToolTest, FilesOfAnySizeAreReadOnlyAsFarAsTheProgramReadsThem) {
  // Growing a file this way writes no data, so a tebibyte takes hardly any room on a file system
  // with sparse files, and the new part reads as zeros. A tool that read such a file whole would
  // run out of memory or time.
  constexpr std::uintmax_t kTebibyte = std::uintmax_t{1} << 40;
  fs::resize_file(world / "TITLESCR", kTebibyte);
  // Rounded down to whole records, so that no finding about a cut record is added. The last record
  // lies in the zeros, which is why its monthCount is reported as 0.
  fs::resize_file(world / "PRS1" / "PlHis.prz", kTebibyte / kCycleRecordSize * kCycleRecordSize);
  fs::resize_file(world / "PRS2" / "Reports.prz", kTebibyte);
  fs::resize_file(world / "PRS3" / "Faza.dat", kTebibyte);
  const ToolRun check = RunTool({"check", world.string()});
  EXPECT_EQ(check.exitCode, 1);
  // The numbers follow from the size: 2^40 is 1099511627776, less the 112000 bytes of a picture
  // leaves 1099511515776, and divided by the 558 bytes of a report month it gives 1970450945 whole
  // months.
  for (const std::string line : {"TITLESCR: 1099511627776 bytes, a picture has 112000: the last 1099511515776 are never read",
                                 "PRS1\\PlHis.prz: 953609390 cycles, the history screen shows the last 5",
                                 "PRS1\\PlHis.prz, record 953609390, monthCount: 0, outside 1 to 48",
                                 "PRS2\\Reports.prz: 1970450945 months, the reports show the first 48",
                                 "PRS3\\Faza.dat: 1099511627776 bytes, the phase has 1110: the last 1099511626666 are never read"})
    EXPECT_NE(check.out.find(line + "\n"), std::string::npos) << line << "\nin:\n" << check.out;
  const ToolRun run = Export();
  // Files that are too long are no obstacle to the export: it takes the part that the program
  // would read.
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The 48 months that the screens show and the line of headings.
  EXPECT_EQ(ReadCsv(out / CurrentCycleFile(world, "PRS2", "report-00-istoriya-resheniy.csv")).size(), 49u);
  EXPECT_EQ(ReadCsv(out / (Prefix(world, "PRS1") + "-history-summary.csv")).size(), 100u) << "the 99 cycles a kept file can number";
}

TEST_F(DataToolTest, NoWayIntoTheWorldThroughAnotherNameOfItsDirectories) {
  // The path of the alias is not below the world's, so comparing the names as given would let the
  // export through.
  fs::create_directory_symlink(world / "PRS2", dir / "alias");
  const ToolRun viaLink = RunTool({"export", world.string(), "--out", (dir / "alias").string()});
  EXPECT_EQ(viaLink.exitCode, 2);
  EXPECT_NE(viaLink.err.find(": it is inside the world"), std::string::npos) << viaLink.err;
  // A player directory that is a link out of the world is the world's too,
  // as the program reads through it.
  fs::rename(world / "PRS3", dir / "prs3-elsewhere");
  // Now the link goes the other way: the files lie outside the world's directory, but the world
  // reaches them through its own PRS3.
  fs::create_directory_symlink(dir / "prs3-elsewhere", world / "PRS3");
  // The last directory of the path does not exist yet, so the refusal has to come from the one
  // above it.
  const ToolRun intoLinked = RunTool({"export", world.string(), "--out", (dir / "prs3-elsewhere" / "sheets").string()});
  EXPECT_EQ(intoLinked.exitCode, 2);
  EXPECT_NE(intoLinked.err.find(": it is inside the world"), std::string::npos) << intoLinked.err;
  // The refusal comes before any directory is made.
  EXPECT_FALSE(fs::exists(dir / "prs3-elsewhere" / "sheets"));
  const auto world0 = Snapshot(world);
  // A bind mount leaves no link to resolve: the path is still that of out, yet the directory is
  // PRS1. Comparing resolved paths does not show it.
  const int bound = InChild([&] { return BindMount(world / "PRS1", out); },
                            [&] { return RunTool({"export", world.string(), "--out", out.string()}).exitCode; });
  if (bound == kSkipped) GTEST_SKIP() << "this machine allows no bind mount in a mount namespace of a test's own";
  EXPECT_EQ(bound, 2) << "a bind mount of PRS1 is inside the world";
  EXPECT_TRUE(Snapshot(world) == world0);
}

TEST(CsvText, TextsThatSpreadsheetsWouldTakeForFormulasAreWrittenAsTexts) {
  // A text that begins with "=", "@", or a sign that starts no number gets an apostrophe in front,
  // and so does one that begins with a tab or a carriage return. Plain numbers such as "+7" and
  // "-2.5" stay as they are, and a sign further inside is left alone. Where the field needs
  // quotes, the apostrophe goes inside them.
  const std::pair<const char*, const char*> cases[] = {
      {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
      {"+7", "+7"}, {"+x", "'+x"}, {"-2.5", "-2.5"}, {"-", "'-"}, {"@SUM(A1)", "'@SUM(A1)"}, {"a=b", "a=b"},
      {"\t=1+1", "'\t=1+1"}, {"\r=1+1", "\"'\r=1+1\""}, {"\t", "'\t"}, {"a\t=1", "a\t=1"},
  };
  for (const auto& [field, written] : cases)
    EXPECT_EQ(CsvText(Flat({field}, {}), {}), std::string(written) + "\r\n") << field;
}

// A text's control bytes, in UTF-8 and in code page 866: what the screen
// shows, the breaks and tabs kept.
TEST(CsvText, ControlBytesAreWrittenAsTheScreenShowsThem) {
  using namespace std::string_literals;
  // The texts carry the s suffix because some hold a zero byte, where an ordinary literal would
  // end when it is made into a string.
  const struct {
    std::string text, utf8, cp866;
  } cases[] = {
      {"a\0b"s, "a b", "a b"},
      {"\0=1"s, " =1", " =1"},  // a blank before the sign is no formula
      {"\x01x", "☺x", "?x"},
      {"x\x7F", "x⌂", "x?"},
      {"\x1B[31m", "←[31m", "?[31m"},
      {"\x08\x0B\x0C\x1F", "◘♂♀▼", "????"},
      {"a\tb", "a\tb", "a\tb"},
      {"a\r\nb", "\"a\r\nb\"", "\"a\r\nb\""},
  };
  // The control byte is replaced before the test for a formula, so "\0=1" is written with a blank
  // in front and gets no apostrophe. In code page 866 the symbols have no code except the control
  // bytes themselves, hence the question marks.
  for (const auto& [text, utf8, cp866] : cases) {
    EXPECT_EQ(CsvText(Flat({text}, {}), {}), utf8 + "\r\n") << text;
    EXPECT_EQ(CsvText(Flat({text}, {}), {.encoding = TextEncoding::kCp866}), cp866 + "\r\n") << text;
  }
}

TEST_F(DataToolTest, AWorldThatCanBeListedButNotEnteredIsUnreadable) {
  // Read permission without execute permission on a directory lets its names be listed but nothing
  // in it be opened.
  fs::permissions(world, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  for (const std::string command : {"check", "export"}) {
    std::vector<std::string> args = {command, world.string()};
    if (command == "export") args.insert(args.end(), {"--out", out.string()});
    // Root passes over permission bits, so the child first gives up the rights that allow it. The
    // tests can then run as any user.
    const int code = InChild(WithoutPermissionOverride, [&] {
      const ToolRun run = RunTool(args);
      // The child's exit code has to carry three checks at once: 2 when the code, the message and
      // the empty output are all right, and otherwise 100 more than the tool's code. A 2 with the
      // wrong message comes back as 102.
      return run.exitCode == 2 && run.err.rfind("macrogame-data: no world at ", 0) == 0 && run.out.empty() ? 2 : 100 + run.exitCode;
    });
    EXPECT_EQ(code, 2) << command;
  }
  // The owner gets his rights back, without which the files in the world could not be deleted when
  // the test is cleaned up.
  fs::permissions(world, fs::perms::owner_all);
}

namespace {
// Runs a shell command; its exit code, or -1 when it did not end by itself.
int Shell(const std::string& command) {
  // The shell gives 127 for a program it cannot find, which would look like a failure of the
  // program. The tests therefore ask HasProgram first and skip when it says no.
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The shell's own "command -v" looks a name up without running it, so asking for a large program
// costs nothing.
bool HasProgram(const std::string& name) { return Shell("command -v " + name + " >/dev/null 2>&1") == 0; }

// A copy of a world file under another name in its directory.
void CopyAs(const fs::path& from, const std::string& name, std::size_t size) {
  Bytes bytes = ReadHostFile(from);
  // The size is an upper limit: a shorter file is copied whole and not filled up.
  bytes.resize(std::min(bytes.size(), size));
  WriteHostBytes(from.parent_path() / name, bytes);
}

std::size_t HistoryRecords(const fs::path& world, const std::string& player) {
  // Whole records, so a part of one at the end does not count as a cycle.
  return fs::file_size(world / player / "PlHis.prz") / kCycleRecordSize;
}
}  // namespace

TEST_F(DataToolTest, TheReadmeExampleWritesIntoADirectoryItCreates) {
  // The paths of the example are relative, so the child changes into the directory above the
  // world. Neither level of "sheets/2024" exists beforehand, and the export has to make both.
  const int code = InChild([&] { return chdir(dir.c_str()) == 0; },
                           [] { return RunTool({"export", "world", "--player", "2", "--out", "sheets/2024"}).exitCode; });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(fs::exists(dir / "sheets" / "2024" / "registry.csv"));
  EXPECT_TRUE(fs::exists(dir / "sheets" / "2024" / CurrentCycleFile(world, "PRS2", "graphs.csv")));
}

TEST_F(DataToolTest, EveryKeptCycleIsExportedByItsNumber) {
  // PRS1's history holds four cycles: the first kept with twelve months of
  // reports and five of graphs, the second with its graphs only, the third
  // with nothing, the fourth the current one of Reports.prz and Graphs.prz.
  ASSERT_EQ(HistoryRecords(world, "PRS1"), 4u);
  const fs::path prs1 = world / "PRS1";
  // The sizes are in whole months, so each copy has a length of its own and the line counts below
  // tell which file a table came from.
  CopyAs(prs1 / "Reports.prz", "Reports-01.prz", 12 * 6 * kMonthValues);
  CopyAs(prs1 / "Graphs.prz", "Graphs-01.prz", 5 * kGraphRecordSize);
  CopyAs(prs1 / "Graphs.prz", "Graphs-02.prz", 7 * kGraphRecordSize);
  const ToolRun run = Export({"--player", "1"});
  EXPECT_EQ(run.exitCode, 0) << "a kept cycle's missing file leaves the current cycle whole";
  // Cycle 2 has its graphs and lacks its reports, which is worth a line. Cycle 3 has neither file
  // and passes without one.
  EXPECT_EQ(run.err, "macrogame-data: PRS1\\Reports-02.prz cannot be read; its tables are left out\n");
  // One line more than the months that were kept: 13 for the twelve of the reports, then 6 and 8
  // for the graphs.
  EXPECT_EQ(ReadCsv(out / (Prefix(world, "PRS1") + "-cycle-01-report-03-vnp-po-dokhodam.csv")).size(), 13u);
  EXPECT_EQ(ReadCsv(out / (Prefix(world, "PRS1") + "-cycle-01-graphs.csv")).size(), 6u);
  EXPECT_EQ(ReadCsv(out / (Prefix(world, "PRS1") + "-cycle-02-graphs.csv")).size(), 8u);
  EXPECT_FALSE(fs::exists(out / (Prefix(world, "PRS1") + "-cycle-02-report-00-istoriya-resheniy.csv")));
  for (const auto& [name, bytes] : Snapshot(out)) EXPECT_EQ(name.find("cycle-03"), std::string::npos) << name;
  ReportFile report;
  ASSERT_EQ(OpenReportFile(report, "PRS1\\Reports.prz"), 0);
  // The current cycle comes from Reports.prz, whose length the program's reader gives.
  EXPECT_EQ(ReadCsv(out / (Prefix(world, "PRS1") + "-cycle-04-report-00-istoriya-resheniy.csv")).size(), report.months + 1);
  CloseReportFile(report);
  // A cycle that has ended is kept while its files are still the current
  // ones: it is written once, from the kept files.
  CopyAs(prs1 / "Graphs.prz", "Graphs-04.prz", 3 * kGraphRecordSize);
  CopyAs(prs1 / "Reports.prz", "Reports-04.prz", 3 * 6 * kMonthValues);
  // Taken after the copies were made, so it is the export alone that is tested.
  const auto kept = Snapshot(world);
  EXPECT_EQ(Export({"--player", "1"}).exitCode, 0);
  EXPECT_TRUE(Snapshot(world) == kept);
  // Three months and the headings: the shorter kept files were used, and not the current ones that
  // the same cycle number would fit as well.
  EXPECT_EQ(ReadCsv(out / (Prefix(world, "PRS1") + "-cycle-04-graphs.csv")).size(), 4u);
  EXPECT_EQ(ReadCsv(out / (Prefix(world, "PRS1") + "-cycle-04-report-00-istoriya-resheniy.csv")).size(), 4u);
}

// The files as the game leaves them: a resignation keeps the cycle's files
// as Reports-04.prz and Graphs-04.prz while Reports.prz and Graphs.prz stay
// beside them, and the next cycle replaces only those two. Cycle 4 is
// written once each time, the same both times, and the new cycle as 5.
TEST_F(DataToolTest, ACycleThatEndedIsWrittenOnceBeforeAndAfterTheNextStarts) {
  // Picks the files of one cycle by the two-digit number in their names, so that two exports can
  // be compared cycle by cycle.
  const auto cycleFiles = [](const std::map<std::string, Bytes>& files, const std::string& cycle) {
    std::map<std::string, Bytes> of;
    for (const auto& [name, bytes] : files)
      if (name.find("-cycle-" + cycle + "-") != std::string::npos) of[name] = bytes;
    return of;
  };
  // ExpectStep gives the world as it is after a step of play. The second step starts from the
  // result of the first, so the two worlds are two moments of one game.
  const ExpectedStep resigned = ExpectStep(ReadTree(world), kSavedGamePlayer, ModelStep::kResign);
  const ExpectedStep next = ExpectStep(resigned.world, kSavedGamePlayer, ModelStep::kStartCycle);
  // The case under test needs both the kept and the current files of cycle 4. Without them the
  // counts below would prove nothing.
  ASSERT_TRUE(resigned.world.contains("PRS1/Reports-04.prz") && resigned.world.contains("PRS1/Reports.prz"));
  std::map<std::string, Bytes> exported[2];
  for (int i = 0; i < 2; ++i) {
    WriteTree(world, i == 0 ? resigned.world : next.world);
    // The second export starts from nothing, so no file of the first can pass for one of its own.
    fs::remove_all(out);
    const ToolRun run = Export({"--player", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    exported[i] = Snapshot(out);
    // Each file written once: a line of the output per file.
    EXPECT_EQ(static_cast<std::size_t>(std::count(run.out.begin(), run.out.end(), '\n')), exported[i].size());
  }
  // One file per report and one for the graphs.
  EXPECT_EQ(cycleFiles(exported[0], "04").size(), kReportCount + 1u);
  EXPECT_TRUE(cycleFiles(exported[0], "05").empty());
  // Names and bytes are equal, although the first export had the current files beside the kept
  // ones and the second found a newer cycle in their place.
  EXPECT_TRUE(cycleFiles(exported[1], "04") == cycleFiles(exported[0], "04"));
  EXPECT_EQ(cycleFiles(exported[1], "05").size(), kReportCount + 1u);
  EXPECT_EQ(ReadCsv(out / (Prefix(world, "PRS1") + "-cycle-05-graphs.csv")).size(), 2u) << "January 1993 only";
}

TEST_F(DataToolTest, CsvForARussianLocaleReadsBackInPythonAsTheReadersDecode) {
  if (!HasProgram("python3")) GTEST_SKIP() << "python3 is not installed: the CSV files are not read back with its csv module";
  const ToolRun run = Export({"--excel", "--separator", ";", "--decimal", ","});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Python's csv module reads each file (the byte-order mark taken off) and
  // writes its fields one to a line, a blank line after each record.
  const fs::path script = dir / "read_back.py";
  WriteHostBytes(script, [] {
    // utf-8-sig takes the byte-order mark off, and the empty newline setting leaves the line ends
    // to the csv module, which needs them unchanged to follow a break inside a quoted field. The
    // list of files is complete before the first ".fields" file is written beside them.
    const std::string text =
        "import csv, pathlib, sys\n"
        "for path in sorted(pathlib.Path(sys.argv[1]).glob('*.csv')):\n"
        "    with open(path, encoding='utf-8-sig', newline='') as f, open(str(path) + '.fields', 'w', encoding='utf-8') as out:\n"
        "        for record in csv.reader(f, delimiter=';'):\n"
        "            out.write(''.join(field.replace('\\n', ' ') + '\\n' for field in record) + '\\n')\n";
    return Bytes(text.begin(), text.end());
  }());
  ASSERT_EQ(Shell("python3 " + script.string() + " " + out.string()), 0);
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(out)) {
    // The script's own ".fields" files lie in the same directory and are passed over.
    if (entry.path().extension() != ".csv") continue;
    ++files;
    const Bytes bytes = ReadHostFile(entry.path());
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "\xEF\xBB\xBF") << entry.path();
    // The byte-order mark is skipped, as it would otherwise become part of the first field.
    const Csv ours = ParseCsv(std::string(bytes.begin() + 3, bytes.end()), ';');
    // The same layout that the script writes: a field to a line and a blank line after each
    // record. One comparison then covers each field and the division into records.
    std::string python;
    for (const auto& record : ours) {
      for (const std::string& field : record) python += field + "\n";
      python += "\n";
    }
    const Bytes read = ReadHostFile(entry.path().string() + ".fields");
    EXPECT_EQ(std::string(read.begin(), read.end()), python) << entry.path();
    ASSERT_GE(ours.size(), 2u);
    for (const std::string& caption : ours[1]) EXPECT_EQ(caption.find("- "), std::string::npos) << "a line-break hyphen: " << caption;
  }
  // The registry, and for each of the three players his reports and four further tables, the
  // graphs and the history among them.
  EXPECT_EQ(files, 1u + 3 * (kReportCount + 4));
  // The numbers with their decimal commas are the readers' values.
  ReportFile report;
  ASSERT_EQ(OpenReportFile(report, "PRS2\\Reports.prz"), 0);
  const Bytes bytes = ReadHostFile(out / CurrentCycleFile(world, "PRS2", "report-07-gosudarstvennyy-byudzhet.csv"));
  const Csv budget = WithoutCaption(ParseCsv(std::string(bytes.begin() + 3, bytes.end()), ';'));
  ASSERT_EQ(budget.size(), report.months + 1);
  ReportRow row{};
  for (std::size_t m = 0; m < report.months; ++m) {
    ReadReportRow(report, m, 7, row);
    for (int v = 0; v < ReportValueCount(7); ++v) {
      std::string text = budget[m + 1][static_cast<std::size_t>(v + 1)];
      // ParsedNumber takes a point alone, so the decimal comma is changed back first. Report 7 is
      // written unscaled, and its text can be compared with the stored real directly.
      std::replace(text.begin(), text.end(), ',', '.');
      EXPECT_EQ(Real48Of(text), row[static_cast<std::size_t>(v)]) << "month " << m << " value " << v;
      EXPECT_LE(SignificantDigits(text), kReal48Digits) << text;
    }
  }
  CloseReportFile(report);
}

namespace {
// The numbers of a sheet as LibreOffice writes them out.
enum class CellValues { kInFull, kAsShown };

// Each sheet of a workbook as LibreOffice reads it, by the sheet's name,
// below its first row, whose caption goes into captions.
std::map<std::string, Csv> SheetsAsLibreOfficeReadsThem(const fs::path& workbook, const fs::path& scratch, CellValues values,
                                                        std::map<std::string, std::string>* captions = nullptr) {
  // The two ways of writing numbers get a directory each, so the second conversion of a workbook
  // does not replace the sheets of the first.
  const fs::path sheets = scratch / (values == CellValues::kInFull ? "sheets" : "shown");
  fs::create_directories(sheets);
  // Every sheet (-1) to CSV: comma, quote, UTF-8, the values in full or as
  // their cells' formats show them.
  // A CSV file is read as the tool writes it by default: UTF-8, commas.
  const std::string import = workbook.extension() == ".csv" ? " --infilter=CSV:44,34,76,1" : "";
  // The profile lies in the scratch directory, so the result does not depend on the user's
  // settings, nor on an office program that is already open. Nothing in the command is quoted
  // apart from the filter, so the paths must be free of blanks.
  const std::string command = "soffice --headless -env:UserInstallation=file://" + (scratch / "profile").string() + import +
                              " --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true," +
                              (values == CellValues::kInFull ? "false" : "true") + ",false,false,-1'"
                              " --outdir " + sheets.string() + " " + workbook.string() + " >/dev/null 2>&1";
  EXPECT_EQ(Shell(command), 0);
  std::map<std::string, Csv> read;
  // LibreOffice names each file after the workbook and the sheet. With the workbook's part cut
  // off, "prs1-ivanov-sergey-Графики.csv" is filed under "Графики".
  const std::string prefix = workbook.stem().string() + "-";
  for (const auto& entry : fs::directory_iterator(sheets)) {
    const Bytes bytes = ReadHostFile(entry.path());
    std::string text(bytes.begin(), bytes.end());
    // LibreOffice ends its lines in LF alone.
    std::string crlf;
    // ParseCsv expects the line ends of RFC 4180. Each LF gets its CR back, also one inside a
    // quoted field.
    for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    Csv sheet = ParseCsv(crlf);
    // The first row names whose the sheet is, in its first cell alone.
    EXPECT_TRUE(!sheet.empty() && std::all_of(sheet[0].begin() + 1, sheet[0].end(), [](const std::string& f) { return f.empty(); }));
    if (captions != nullptr && !sheet.empty()) (*captions)[entry.path().stem().string().substr(prefix.size())] = sheet[0][0];
    // The caption row is taken off, so that row 0 is the first header row, as in the tables from
    // ReadCsv.
    if (!sheet.empty()) sheet.erase(sheet.begin());
    read[entry.path().stem().string().substr(prefix.size())] = std::move(sheet);
  }
  return read;
}

// The field at row, column, or "" past the end of a short line.
std::string At(const Csv& csv, std::size_t row, std::size_t column) {
  // A row may end before its last columns, so a missing field counts as an empty one. It also
  // keeps a wrong size from ending the test program.
  return row < csv.size() && column < csv[row].size() ? csv[row][column] : "";
}

// A member of a zip file (an xlsx), as python's zipfile reads it.
std::string ZipMember(const fs::path& zip, const std::string& member, const fs::path& scratch) {
  // Python's zipfile reads the workbook, so its container is tested by something other than the
  // library that wrote it. The paths and the member's name go to the shell unquoted and must be
  // free of blanks.
  const fs::path script = scratch / "member.py", copy = scratch / "member.bin";
  const std::string text =
      "import sys, zipfile\n"
      "with zipfile.ZipFile(sys.argv[1]) as z, open(sys.argv[3], 'wb') as out:\n"
      "    out.write(z.read(sys.argv[2]))\n";
  WriteHostBytes(script, Bytes(text.begin(), text.end()));
  EXPECT_EQ(Shell("python3 " + script.string() + " " + zip.string() + " " + member + " " + copy.string()), 0);
  const Bytes bytes = ReadHostFile(copy);
  return {bytes.begin(), bytes.end()};
}

// Each chart of an xlsx file with the number of its series.
std::vector<int> ChartSeries(const fs::path& workbook, const fs::path& scratch) {
  // Counts the series elements in each chart of the workbook and gives one number per chart. The
  // charts come in the order of their names as texts, chart10 before chart2, so a caller with
  // several charts sorts the numbers first.
  const fs::path script = scratch / "charts.py", listing = scratch / "charts.txt";
  const std::string text =
      "import sys, zipfile\n"
      "with zipfile.ZipFile(sys.argv[1]) as z, open(sys.argv[2], 'w') as out:\n"
      "    for name in sorted(n for n in z.namelist() if n.startswith('xl/charts/chart')):\n"
      "        out.write(str(z.read(name).count(b'<c:ser>')) + '\\n')\n";
  WriteHostBytes(script, Bytes(text.begin(), text.end()));
  EXPECT_EQ(Shell("python3 " + script.string() + " " + workbook.string() + " " + listing.string()), 0);
  std::vector<int> series;
  std::istringstream in([&] { const Bytes b = ReadHostFile(listing); return std::string(b.begin(), b.end()); }());
  // Reads until no number is left, so a workbook without charts gives an empty list.
  for (int n = 0; in >> n;) series.push_back(n);
  return series;
}
}  // namespace

// Hostile texts in LibreOffice: each cell holds the text the file holds,
// none is taken for a formula and none loses a byte.
TEST_F(DataToolTest, HostileTextsReadBackInLibreOfficeAsWritten) {
  if (!HasProgram("soffice")) GTEST_SKIP() << "soffice (Debian's libreoffice-calc) is not installed: the CSV is not read back";
  using namespace std::string_literals;
  std::vector<std::vector<Cell>> rows;
  // The s suffix keeps the zero byte within its text.
  for (const std::string& text : {"=1+1"s, "+1+1"s, "-A1"s, "@SUM(1)"s, "\t=1+1"s, "a\0b"s, "\x01x"s, "x\x7F"s, "\x1B[31m"s})
    rows.push_back({Cell{text}});
  const std::string text = CsvText(Flat({"cell"}, rows), {});
  WriteHostBytes(dir / "cells.csv", Bytes(text.begin(), text.end()));
  const std::map<std::string, Csv> sheets = SheetsAsLibreOfficeReadsThem(dir / "cells.csv", dir, CellValues::kInFull);
  ASSERT_EQ(sheets.size(), 1u);
  // The expected cells are the tool's own text split into fields, with its apostrophes and
  // symbols. LibreOffice has to show the same, so it neither calculated a cell nor changed a
  // character.
  Csv cells = ParseCsv(text);
  cells.erase(cells.begin());  // the caption, which the reader takes for a sheet's caption line
  EXPECT_EQ(sheets.begin()->second, cells);
}

TEST_F(DataToolTest, WorkbooksReadBackInLibreOfficeAsTheReadersDecodeWithAChartPerIndicator) {
  if (!HasProgram("soffice") || !HasProgram("python3"))
    GTEST_SKIP() << "soffice (Debian's libreoffice-calc) or python3 is not installed: the workbook is not read back";
  // A kept first cycle beside the current fourth one.
  CopyAs(world / "PRS1" / "Reports.prz", "Reports-01.prz", 12 * 6 * kMonthValues);
  CopyAs(world / "PRS1" / "Graphs.prz", "Graphs-01.prz", 5 * kGraphRecordSize);
  const auto world0 = Snapshot(world);
  const ToolRun run = Export({"--player", "1", "--format", "xlsx"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The second line is expected up to its bracket, and the rest is taken from the output itself,
  // so the test does not fix what the tool says about the workbook's contents.
  EXPECT_EQ(run.out, "wrote " + (out / "registry.xlsx").string() + " (5 lines)\n" + "wrote " +
                         (out / (Prefix(world, "PRS1") + ".xlsx")).string() + run.out.substr(run.out.find(" (", run.out.find('\n'))));
  EXPECT_TRUE(Snapshot(world) == world0);
  std::map<std::string, std::string> captions;
  const std::map<std::string, Csv> sheets = SheetsAsLibreOfficeReadsThem(out / (Prefix(world, "PRS1") + ".xlsx"), dir, CellValues::kInFull, &captions);
  // Whose workbook it is: in the file's name, atop every sheet, in its properties.
  EXPECT_EQ(Prefix(world, "PRS1"), "prs1-ivanov-sergey");
  for (const auto& [name, caption] : captions) EXPECT_EQ(caption, "Президент Иванов Сергей (PRS1), мир world") << name;
  const std::string core = ZipMember(out / (Prefix(world, "PRS1") + ".xlsx"), "docProps/core.xml", dir);
  EXPECT_NE(core.find("<dc:title>Президент Иванов Сергей (PRS1), мир world</dc:title>"), std::string::npos) << core;
  EXPECT_NE(core.find("<dc:creator>Иванов Сергей</dc:creator>"), std::string::npos) << core;
  const std::map<std::string, Csv> shown = SheetsAsLibreOfficeReadsThem(out / (Prefix(world, "PRS1") + ".xlsx"), dir, CellValues::kAsShown);
  // Two cycles with a sheet per report and one for the graphs, and three sheets besides: the
  // history, the history by months, and the scenario with the news.
  EXPECT_EQ(sheets.size(), 2u * (kReportCount + 1) + 3);
  EXPECT_EQ(shown.size(), sheets.size());

  const Bytes headers = WorldBytes("Headers.Rep");
  // The sheets of the current cycle have the plain titles, and those of a kept one have its number
  // in front, so the same checks run over both with their own files.
  for (const auto& [mark, reportName, graphName] : {std::tuple{"", "PRS1\\Reports.prz", "PRS1\\Graphs.prz"},
                                                    std::tuple{"1. ", "PRS1\\Reports-01.prz", "PRS1\\Graphs-01.prz"}}) {
    ReportFile report;
    ASSERT_EQ(OpenReportFile(report, reportName), 0);
    for (int k = 0; k < kReportCount; ++k) {
      const std::string title = mark + Cp866ToUtf8(ReportTitles[static_cast<std::size_t>(k)].view());
      ASSERT_TRUE(sheets.count(title)) << title;
      const Csv& sheet = sheets.at(title);
      const ReportLayout& layout = ReportLayouts[static_cast<std::size_t>(LayoutOf(k))];
      // The boundaries include the top of the head and the bottom of the table, so the head has
      // two rows fewer than there are boundaries: three of them make one row.
      const std::size_t headRows = layout.bandBoundaries - 2u;
      // Each caption of Headers.Rep in the cell of its upper left corner.
      for (int r = HeaderRanges[LayoutOf(k)]; r < HeaderRanges[LayoutOf(k) + 1]; ++r) {
        const std::uint8_t* rec = &headers[static_cast<std::size_t>(r) * kHeaderRecordSize];
        const std::string caption(reinterpret_cast<const char*>(rec + 3), rec[0] - 2u);
        // A cell that spans several columns or rows keeps its text in the upper left corner, and
        // the rest of it reads as blank. The high four bits of the two span bytes are that
        // corner's row and column.
        const std::string cell = At(sheet, rec[2] >> 4, rec[1] >> 4);
        EXPECT_EQ(Letters(cell), Letters(Cp866ToUtf8(caption))) << title << " record " << r;
        EXPECT_EQ(cell.find("- "), std::string::npos) << cell;
      }
      ASSERT_EQ(sheet.size(), headRows + report.months) << title;
      ReportRow row{};
      for (std::size_t m = 0; m < report.months; ++m) {
        ReadReportRow(report, m, k, row);
        EXPECT_EQ(At(sheet, headRows + m, 0), MonthLabel(static_cast<int>(m)));
        for (int v = 0; v < ReportValueCount(k); ++v) {
          EXPECT_EQ(Shown(ParsedNumber(At(sheet, headRows + m, v + 1u)), k, v), Shown(row[static_cast<std::size_t>(v)], k, v))
              << title << " month " << m << " value " << v;
          // Shown with the decimals of the report page.
          const std::string page = FormatReal(row[static_cast<std::size_t>(v)], 0, layout.decimals[static_cast<std::size_t>(v)], 40);
          // Compared as numbers, so the rounding has to agree while the writing of the same number
          // may differ.
          EXPECT_EQ(ParsedNumber(At(shown.at(title), headRows + m, v + 1u)), ParsedNumber(page)) << title << " month " << m << " value " << v;
        }
      }
    }
    CloseReportFile(report);
    GraphFile graph;
    ASSERT_EQ(ReadGraphFile(graphName, graph), 0);
    const Csv& sheet = sheets.at(mark + std::string("Графики"));
    for (int n = 1; n <= kIndicatorCount; ++n) {
      // Indicators count from 1, and their position is that of their first series, which stands
      // after the month column. The second series of a pair is in the next column, under the same
      // caption.
      const std::size_t column = 1u + Indicator(n).position;
      EXPECT_EQ(At(sheet, 0, column), Cp866ToUtf8(Indicator(n).caption.view()));
      if (IsPaired(n)) {
        EXPECT_EQ(At(sheet, 1, column), Cp866ToUtf8(TrimSpaces(LegendOf(n).first.view(), 1)));
        EXPECT_EQ(At(sheet, 1, column + 1), Cp866ToUtf8(TrimSpaces(LegendOf(n).second.view(), 1)));
      }
    }
    // Two head rows, the captions above the legends, and one row for each month.
    ASSERT_EQ(sheet.size(), 2u + static_cast<std::size_t>(graph.months));
    for (int m = 0; m < graph.months; ++m)
      for (int p = 0; p < kGraphSeries; ++p)
        EXPECT_EQ(Real48Of(At(sheet, 2u + m, 1u + p)), graph.series[p][m]) << mark << "graphs month " << m << " series " << p;
  }

  // The history: the screen's table, and the months of every cycle.
  const Bytes file = WorldBytes("PRS1/PlHis.prz");
  const Csv& table = sheets.at("История Президента");
  const Csv& months = sheets.at("История по месяцам");
  EXPECT_EQ((std::vector<std::string>{At(table, 0, 0), At(table, 0, 1), At(table, 0, 2), At(table, 1, 2), At(table, 1, 3)}),
            (std::vector<std::string>{"Цикл", "Кол-во сыгранных месяцев", "РЕЙТИНГ", "начало", "конец"}));
  const std::size_t cycles = file.size() / kCycleRecordSize;
  ASSERT_EQ(table.size(), 2 + cycles);
  for (std::size_t c = 0; c < cycles; ++c) {
    const CycleRecord cycle = DecodeCycleRecord(&file[c * kCycleRecordSize]);
    for (int s = 0; s < kCycleSeries; ++s) {
      // Two head rows stand above the cycles, and each series has its start and its end side by
      // side after the cycle's number and its months.
      EXPECT_EQ(Real48Of(At(table, 2 + c, 2u + 2 * s)), StartValue(cycle, s)) << "cycle " << c + 1;
      EXPECT_EQ(Real48Of(At(table, 2 + c, 3u + 2 * s)), EndValue(cycle, s)) << "cycle " << c + 1;
      // The months are grouped by series first and by cycle within it. With four cycles, the third
      // cycle of series 1 is in column 1 + 4 + 2, or 7.
      EXPECT_EQ(At(months, 1, 1 + s * cycles + c), "Цикл " + std::to_string(c + 1));
      // Only the months that a cycle played are compared: its column is shorter than that of a
      // longer cycle beside it.
      for (int m = 0; m < PlayedMonths(cycle); ++m)
        EXPECT_EQ(Real48Of(At(months, 2u + m, 1 + s * cycles + c)), cycle.series[s][m]) << "cycle " << c + 1 << " month " << m;
    }
  }

  // A chart per indicator of each cycle's graphs, the pairs with two series;
  // a chart per indicator of the history, a series per cycle.
  // The graphs shown with the reports' decimals: the output in billions
  // with one, the unemployment in percent with two.
  const std::string output = At(shown.at("Графики"), 2, 1), unemployment = At(shown.at("Графики"), 2, 1u + Indicator(5).position);
  // The distance from the point to the end counts the point itself, so 2 means one decimal and 3
  // means two.
  EXPECT_EQ(output.size() - output.find('.'), 2u) << output;
  EXPECT_EQ(unemployment.size() - unemployment.find('.'), 3u) << unemployment;
  // The kept cycle's graphs (the 13th sheet) print on A4 landscape at a
  // scale of their own, their 22 charts parted by page breaks.
  const std::string graphsSheet = ZipMember(out / (Prefix(world, "PRS1") + ".xlsx"), "xl/worksheets/sheet13.xml", dir);
  EXPECT_NE(graphsSheet.find("<pageSetup paperSize=\"9\" scale=\""), std::string::npos) << graphsSheet.substr(graphsSheet.find("<pageSetup"), 200);
  EXPECT_NE(graphsSheet.find("orientation=\"landscape\""), std::string::npos);
  EXPECT_NE(graphsSheet.find("<rowBreaks"), std::string::npos);

  std::vector<int> series = ChartSeries(out / (Prefix(world, "PRS1") + ".xlsx"), dir);
  std::sort(series.begin(), series.end());
  // For the two graph sheets, an indicator alone has one series and a pair two. The history adds a
  // chart for each of its series with a line per cycle. Both lists are sorted, as the order of the
  // charts in the file says nothing.
  std::vector<int> expected(2 * (kIndicatorCount - kPairCount), 1);
  expected.insert(expected.end(), 2 * kPairCount, 2);
  expected.insert(expected.end(), kCycleSeries, static_cast<int>(cycles));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(series, expected);
}

TEST_F(DataToolTest, AWorkbookOfAPlayerWithoutCyclesHasNoHistoryCharts) {
  if (!HasProgram("python3")) GTEST_SKIP() << "python3 is not installed: the workbook's charts are not counted";
  // The file is there but holds no record, which is different from a missing one: the player is
  // exported and has nothing to draw from his history.
  WriteHostBytes(world / "PRS3" / "PlHis.prz", {});
  // The workbook library's own complaints go to the process's standard error.
  const fs::path complaints = dir / "stderr.txt";
  // Standard error is turned into a file in the child alone, so the test program's own messages
  // still reach the terminal.
  const int code = InChild([&] { return freopen(complaints.c_str(), "w", stderr) != nullptr; },
                           [&] {
                             const int exitCode = Export({"--player", "3", "--format", "xlsx"}).exitCode;
                             std::fflush(stderr);  // the child ends without flushing
                             return exitCode;
                           });
  EXPECT_EQ(code, 0);
  // The file's text is put into the message only when the check fails.
  EXPECT_TRUE(ReadHostFile(complaints).empty()) << [&] { const Bytes b = ReadHostFile(complaints); return std::string(b.begin(), b.end()); }();
  const std::vector<int> series = ChartSeries(out / (Prefix(world, "PRS3") + ".xlsx"), dir);
  EXPECT_EQ(series.size(), static_cast<std::size_t>(kIndicatorCount)) << "the graphs' charts alone";
}

namespace {
// An entry of a zip made for a test, with what a hostile zip may lie about.
struct TestZipEntry {
  std::string name = {};
  Bytes bytes = {};
  std::uint16_t method = 0;  // 0 stored, 8 deflated
  // When set, these go into both headers in place of the true size and checksum, while the data
  // stays as it is.
  std::optional<std::uint32_t> declaredSize = std::nullopt, declaredCrc = std::nullopt;
  // Bit 0 would mark an entry as encrypted. The case that tests it sets the flag and leaves the
  // bytes plain, so it is the flag that the tool has to heed.
  std::uint16_t flags = 0x0800;  // UTF-8 names
};

Bytes RawDeflate(const Bytes& bytes) {
  z_stream stream{};
  // Negative window bits give a bare deflate stream without zlib's header and checksum, which is
  // the form a zip file holds.
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // Room for the worst case, so that a single call with Z_FINISH can end the stream. The buffer is
  // cut to the real length afterwards.
  Bytes out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Numbers in a zip file have their low byte first. What lies above 16 bits is dropped, and Put32
// uses this for its two halves.
void Put16(Bytes& out, std::uint32_t v) { out.insert(out.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}); }
void Put32(Bytes& out, std::uint32_t v) { Put16(out, v & 0xFFFF), Put16(out, v >> 16); }

// A zip of the entries as the page writes one: local headers, the central
// directory, the end record.
Bytes ZipOf(const std::vector<TestZipEntry>& entries) {
  // The two parts grow side by side, since each entry has a header in both, and they are joined at
  // the end.
  Bytes zip, central;
  for (const TestZipEntry& e : entries) {
    const Bytes packed = e.method == 8 ? RawDeflate(e.bytes) : e.bytes;
    const auto crc = e.declaredCrc.value_or(static_cast<std::uint32_t>(crc32(0, e.bytes.data(), static_cast<uInt>(e.bytes.size()))));
    const auto size = e.declaredSize.value_or(static_cast<std::uint32_t>(e.bytes.size()));
    // Taken before the entry's local header is added, because the central directory points at the
    // beginning of that header.
    const auto offset = static_cast<std::uint32_t>(zip.size());
    // The two kinds of header have most fields in common and in the same order, so one pass writes
    // either. The central one has the version that made it near the front, and after the lengths
    // its comment length, disk number, attributes and the offset of the local header.
    for (Bytes* part : {&zip, &central}) {
      const bool local = part == &zip;
      Put32(*part, local ? 0x04034b50 : 0x02014b50);
      if (!local) Put16(*part, 20);
      // Version 2.0 needed to read it, flags, method, and zeros for the time and date.
      for (const std::uint32_t v : {20u, std::uint32_t{e.flags}, std::uint32_t{e.method}, 0u, 0u}) Put16(*part, v);
      for (const std::uint32_t v : {crc, static_cast<std::uint32_t>(packed.size()), size}) Put32(*part, v);
      Put16(*part, static_cast<std::uint32_t>(e.name.size()));
      Put16(*part, 0);
      if (!local) {
        for (int i = 0; i < 3; ++i) Put16(*part, 0);
        Put32(*part, 0);
        Put32(*part, offset);
      }
      part->insert(part->end(), e.name.begin(), e.name.end());
      // The data follows the local header alone.
      if (local) part->insert(part->end(), packed.begin(), packed.end());
    }
  }
  // The central directory begins where the last entry ends, a position the end record has to give.
  const auto at = static_cast<std::uint32_t>(zip.size());
  zip.insert(zip.end(), central.begin(), central.end());
  Put32(zip, 0x06054b50);
  // Two disk numbers, then the count of entries on this disk and in all. The fields have 16 bits,
  // ample for the worlds of these tests.
  for (const std::uint32_t v : {0u, 0u, static_cast<std::uint32_t>(entries.size()), static_cast<std::uint32_t>(entries.size())}) Put16(zip, v);
  Put32(zip, static_cast<std::uint32_t>(central.size()));
  Put32(zip, at);
  Put16(zip, 0);
  return zip;
}

// The world's files as the page's zip holds them: folders as entries of
// their own, then their files.
Bytes PageZipOf(const fs::path& world) {
  std::vector<TestZipEntry> entries;
  std::vector<fs::path> paths;
  for (const auto& entry : fs::recursive_directory_iterator(world)) paths.push_back(entry.path());
  // A directory's entries come in no fixed order. Sorted, a folder stands before the files in it,
  // as its path is the beginning of theirs.
  std::sort(paths.begin(), paths.end());
  for (const fs::path& path : paths) {
    const std::string name = fs::relative(path, world).generic_string();
    // A folder is an entry without data whose name ends in a slash, and names use forward slashes.
    entries.push_back(fs::is_directory(path) ? TestZipEntry{.name = name + "/"} : TestZipEntry{.name = name, .bytes = ReadHostFile(path)});
  }
  return ZipOf(entries);
}

// Every entry below dir but those below skip, by its path.
std::set<std::string> Entries(const fs::path& dir, const fs::path& skip) {
  std::set<std::string> names;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
    // The skipped directory is listed itself, but nothing below it. The iterator is kept by hand
    // because this call needs it.
    if (it->path() == skip) it.disable_recursion_pending();
    names.insert(it->path().string());
  }
  return names;
}

// Three worlds of the demo world's players: the fixture's ("world"),
// "boris" and the page's zip of a third as it downloads it.
class ClassTest : public DataToolTest {
 protected:
  void SetUp() override {
    DataToolTest::SetUp();
    zip = dir / "macrogame-world.zip";
    WriteWorld(dir / "boris");
    WriteWorld(dir / "vera");
    // Making the two further worlds has changed the backend again, so the fixture's own is put
    // back as in the base class.
    UseBackend(backend);
    WriteHostBytes(zip, PageZipOf(dir / "vera"));
    // With the directory gone, the third world exists in the zip alone, and its players can come
    // from nowhere else.
    fs::remove_all(dir / "vera");
  }

  // Runs the class command over a world, another directory and the zip, in the order that the list
  // of names below repeats.
  ToolRun Class(std::vector<std::string> options = {}) {
    std::vector<std::string> args = {"class", world.string(), (dir / "boris").string(), zip.string(), "--out", out.string()};
    args.insert(args.end(), options.begin(), options.end());
    return RunTool(args);
  }

  fs::path zip;
  // The names the output uses: a directory's own, and the zip's without its extension. The tests
  // walk through them in this order to follow the rows of the summary.
  const std::vector<std::string> worlds = {"world", "boris", "macrogame-world"};
};
}  // namespace

TEST_F(ClassTest, ThreeWorldsOneAPageZipReadBackInLibreOfficeAsTheReadersDecode) {
  if (!HasProgram("soffice") || !HasProgram("python3"))
    GTEST_SKIP() << "soffice (Debian's libreoffice-calc) or python3 is not installed: the workbook is not read back";
  // Taken without the contents of the output, so anything the zip's unpacking left elsewhere in
  // the test directory would show.
  const std::set<std::string> before = Entries(dir, out);
  const ToolRun run = Class();
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Entries(dir, out), before) << "nothing written beside the output, the zip's world unpacked nowhere else";
  EXPECT_EQ(Snapshot(out).size(), 1u) << "class.xlsx alone: the unpacked world removed";
  std::map<std::string, std::string> captions;
  const std::map<std::string, Csv> sheets = SheetsAsLibreOfficeReadsThem(out / "class.xlsx", dir, CellValues::kInFull, &captions);
  // Each directory's first player of the registry, in its order.
  const Bytes registry = WorldBytes("Pl.dat");
  std::vector<std::pair<std::string, std::string>> players;  // his directory, his name
  for (std::size_t at = 0; at + kPlayerRecordSize <= registry.size() && at < kMaxPlayers * kPlayerRecordSize; at += kPlayerRecordSize) {
    const std::string directory = "PRS" + std::to_string(registry[at + 21] % 16);
    // A code of 0 means a player without a directory, who has no game to show. Of two players with
    // one directory the first is kept.
    if (registry[at + 21] != 0 && std::none_of(players.begin(), players.end(), [&](const auto& p) { return p.first == directory; }))
      players.emplace_back(directory, Cp866ToUtf8(std::string_view(reinterpret_cast<const char*>(&registry[at + 1]), registry[at])));
  }
  // The summary and a sheet for each player of each world.
  ASSERT_EQ(sheets.size(), 1 + worlds.size() * players.size());

  // A row per world, player and cycle, the outcome as the history holds it.
  const Csv& summary = sheets.at("Класс");
  EXPECT_EQ(captions.at("Класс").rfind("Результаты класса: игроков 9, миров 3", 0), 0u) << captions.at("Класс");
  EXPECT_EQ(summary[0], (std::vector<std::string>{"Игрок", "Мир", "Цикл", "Сценарий", "Сыграно месяцев", "Рейтинг в конце",
                                                  "Средний рейтинг", "Инфляция (% в год)", "Безработица (%)", "Реальный рост (% в год)",
                                                  "Дефицит бюджета за год (% ВНП)", "Госдолг (% годового ВНП)"}));
  // Runs on through the worlds, players and cycles, and the check after the loops shows that the
  // table ends there.
  std::size_t line = 1;
  for (const std::string& name : worlds)
    for (const auto& [player, president] : players) {
      // The three worlds were made by the same function, so the history of the first gives the
      // expected values for each of them.
      const Bytes history = WorldBytes(player + "/PlHis.prz");
      for (std::size_t c = 0; c < history.size() / kCycleRecordSize; ++c, ++line) {
        const CycleRecord cycle = DecodeCycleRecord(&history[c * kCycleRecordSize]);
        ASSERT_LT(line, summary.size());
        const auto& row = summary[line];
        // The fourth field is the scenario, which the cycles of the demo world do not have.
        EXPECT_EQ((std::vector<std::string>{At(summary, line, 0), At(summary, line, 1), At(summary, line, 2), At(summary, line, 3)}),
                  (std::vector<std::string>{president, name, std::to_string(c + 1), ""}));
        EXPECT_EQ(ParsedNumber(row[4]), PlayedMonths(cycle));
        // The series of a cycle are the rating, the real product, the inflation and the
        // unemployment, numbered from 0. The growth has no series of its own and is worked out
        // from the cycle, then rounded to a six-byte real like the text it is compared with.
        EXPECT_EQ(Real48Of(row[5]), EndValue(cycle, 0)) << name << " " << player << " cycle " << c + 1;
        EXPECT_EQ(Real48Of(row[7]), EndValue(cycle, 2));
        EXPECT_EQ(Real48Of(row[8]), EndValue(cycle, 3));
        EXPECT_EQ(Real48Of(row[9]), NearestReal48(OutcomeOf(cycle).growth));
      }
    }
  EXPECT_EQ(line, summary.size());

  // Each player's sheet: his name atop, the decisions and the rating of
  // every month of his current cycle.
  ASSERT_TRUE(EnterWorld(world.string()));
  for (const std::string& name : worlds) {
    ReportFile report;
    ASSERT_EQ(OpenReportFile(report, "PRS1\\Reports.prz"), 0);
    const std::string sheetName = "Иванов Сергей (" + name + ")";
    ASSERT_TRUE(sheets.count(sheetName)) << sheetName;
    EXPECT_EQ(captions.at(sheetName), "Иванов Сергей (PRS1), мир " + name);
    const Csv& sheet = sheets.at(sheetName);
    const Bytes history = WorldBytes("PRS1/PlHis.prz");
    const std::size_t cycles = history.size() / kCycleRecordSize;
    // The last record of the history is the current cycle.
    const CycleRecord current = DecodeCycleRecord(&history[(cycles - 1) * kCycleRecordSize]);
    EXPECT_EQ(At(sheet, 0, 2), "Налог с оборота %");
    // The sheet may begin with months of earlier cycles, so the first row with the current cycle's
    // number is searched for.
    std::size_t first = 1;
    while (first < sheet.size() && At(sheet, first, 0) != std::to_string(cycles)) ++first;
    ReportRow row{};
    for (std::size_t m = 0; m < report.months; ++m) {
      ReadReportRow(report, m, 0, row);
      EXPECT_EQ(At(sheet, first + m, 1), MonthLabel(static_cast<int>(m)));
      for (int v = 0; v < ReportValueCount(0); ++v)
        EXPECT_EQ(Shown(ParsedNumber(At(sheet, first + m, 2u + v)), 0, v), Shown(row[static_cast<std::size_t>(v)], 0, v)) << name << " month " << m;
      // The rating comes from the history, which has a month count of its own, so months beyond it
      // are not looked up.
      if (m < static_cast<std::size_t>(PlayedMonths(current))) {
        // The rating stands right after the decisions, which themselves follow the cycle and the
        // month.
        EXPECT_EQ(Real48Of(At(sheet, first + m, 2u + ReportValueCount(0))), current.series[0][m]) << name << " month " << m;
      }
    }
    CloseReportFile(report);
  }
  EXPECT_NE(ZipMember(out / "class.xlsx", "docProps/core.xml", dir).find("<dc:title>Результаты класса"), std::string::npos);
  EXPECT_EQ(ChartSeries(out / "class.xlsx", dir), std::vector<int>{2}) << "the final and the mean ratings";

  // The head as tall as its longest caption wrapped ("Дефицит бюджета за
  // год (% ВНП)" takes three lines of a column); A4 landscape, a page
  // break before the chart that the table leaves no room for.
  const std::string xml = ZipMember(out / "class.xlsx", "xl/worksheets/sheet1.xml", dir);
  const std::size_t head = xml.find("<row r=\"2\"");
  ASSERT_NE(head, std::string::npos);
  const std::size_t height = xml.find("ht=\"", head);
  // The four characters of ht=" are skipped and the number is read up to the closing quote. It is
  // a height in points, and three lines of 15 are the least that the caption needs.
  EXPECT_GE(ParsedNumber(xml.substr(height + 4, xml.find('"', height + 4) - height - 4)), 3 * 15.0);
  EXPECT_NE(xml.find("<pageSetup paperSize=\"9\""), std::string::npos);
  EXPECT_NE(xml.find("orientation=\"landscape\""), std::string::npos);
}

TEST_F(ClassTest, AsCsvFilesNamedByTheWorldAndThePlayer) {
  const ToolRun run = Class({"--format", "csv"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::set<std::string> expected = {"class.csv"};
  // The worlds have the same players, so their name parts are read from the first one.
  for (const std::string& name : worlds)
    for (const char* player : {"PRS1", "PRS2", "PRS3"}) expected.insert(name + "-" + Prefix(world, player) + ".csv");
  std::set<std::string> written;
  for (const auto& [name, bytes] : Snapshot(out)) written.insert(name);
  EXPECT_EQ(written, expected);
  const Bytes bytes = ReadHostFile(out / "macrogame-world-prs1-ivanov-sergey.csv");
  // Split without ReadCsv, because the caption line is what is looked at here.
  const Csv sheet = ParseCsv(std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(sheet[0], std::vector<std::string>{"Иванов Сергей (PRS1), мир macrogame-world"});
  // The headings and, for each of the three worlds, a line per cycle of its players.
  EXPECT_EQ(ReadCsv(out / "class.csv").size(), 1 + 3 * [&] {
    std::size_t cycles = 0;
    for (const char* player : {"PRS1", "PRS2", "PRS3"}) cycles += fs::file_size(world / player / "PlHis.prz") / kCycleRecordSize;
    return cycles;
  }());
}

TEST_F(ClassTest, AZipFromAnyoneIsReadWithinItsBoundsAndUnpackedInsideTheOutputOnly) {
  const Bytes registry = WorldBytes("Pl.dat");
  // A mebibyte of zeros packs into very little. In the case that declares 23 bytes, unpacking has
  // to stop at that size and not at the end of the data.
  const Bytes zeros(1 << 20, 0);
  struct Case {
    const char* what;
    Bytes zip;
    std::string said;  // in the line that leaves the zip out
  };
  // Each zip breaks one rule. The two entries of 40 MiB are each below the limit of 64 MiB and
  // above it together, so the sizes have to be added up. The last pair differs in upper and lower
  // case alone, which is one name in DOS. The names that lead out of the world are passed over,
  // which leaves a world without a registry.
  const std::vector<Case> cases = {
      {"no zip", Bytes(100, 'x'), "not a zip file"},
      {"the end record alone, cut", Bytes{0x50, 0x4b, 0x05, 0x06, 0, 0}, "not a zip file"},
      {"names that would leave the world",
       ZipOf({{.name = "../escaped"}, {.name = "/absolute"}, {.name = "PRS1/../../escaped"}, {.name = "..\\escaped"}}),
       "has no player registry Pl.dat"},
      {"inflating past its declared size", ZipOf({{.name = "Pl.dat", .bytes = zeros, .method = 8, .declaredSize = 23}}), "a damaged entry"},
      {"a wrong CRC", ZipOf({{.name = "Pl.dat", .bytes = registry, .declaredCrc = 1}}), "a damaged entry"},
      {"more than 64 MiB declared",
       ZipOf({{.name = "a", .bytes = {}, .method = 8, .declaredSize = 40u << 20}, {.name = "b", .bytes = {}, .method = 8, .declaredSize = 40u << 20}}),
       "more than 64 MiB"},
      {"encrypted", ZipOf({{.name = "Pl.dat", .bytes = registry, .flags = 1}}), "encrypted"},
      {"one name twice in DOS", ZipOf({{.name = "Pl.dat", .bytes = registry}, {.name = "PL.DAT", .bytes = registry}}), "twice in the zip file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(out);
    fs::create_directories(out);
    const fs::path bad = dir / "handed-in.zip";
    WriteHostBytes(bad, c.zip);
    // Taken once the zip is written, so the zip itself belongs to the expected entries.
    const std::set<std::string> before = Entries(dir, out);
    const ToolRun run = RunTool({"class", world.string(), bad.string(), "--out", out.string()});
    // The other world is still evaluated, so the run ends with 1 and not with 2.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("its players are left out"), std::string::npos) << run.err;
    EXPECT_EQ(Entries(dir, out), before);
    // Entries sees the test directory alone, so the two places outside it that the names point to
    // are looked at directly.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escaped") || fs::exists("/absolute"));
    std::set<std::string> written;
    for (const auto& [name, bytes] : Snapshot(out)) written.insert(name);
    EXPECT_EQ(written, std::set<std::string>{"class.xlsx"}) << "the good world's class, nothing unpacked left";
  }
  // A world made of nothing that can be read is no class.
  const ToolRun none = RunTool({"class", (dir / "handed-in.zip").string(), "--out", out.string()});
  EXPECT_EQ(none.exitCode, 2);
}

namespace {
// PRS1's files after two months of a calm seeded cycle, kept unfinished
// when a transition cycle began, and six months of that one.
void PlayScenarioCycles(const fs::path& world) {
  // Starting a cycle plays its first month, and one EndMonth makes it two. The phase goes back in
  // unchanged, as if the player had altered no decision. The seeds are fixed, so the news and
  // numbers are the same in each run.
  GameStep step = StartCycle({}, {.scenario = EconomyScenario::kStagflation, .seed = 3});
  step = EndMonth(step.files, PhaseOf(step.files.phase));
  step = StartCycle(step.files, {.scenario = EconomyScenario::kTransition1993, .difficulty = Difficulty::kHard, .seed = 7});
  // The files of the cycle broken off come out with the step that starts the next one, so they are
  // written now: the loop below replaces step.
  for (const KeptFile& kept : step.kept) WriteHostBytes(world / "PRS1" / kept.name, kept.bytes);
  // Five more months after the first make the six that the tests count on.
  for (int k = 0; k < 5; ++k) step = EndMonth(step.files, PhaseOf(step.files.phase));
  for (const auto& [name, bytes] : {std::pair{"Faza.dat", &step.files.phase}, {"Reports.prz", &step.files.reports},
                                    {"Graphs.prz", &step.files.graphs}, {"PlHis.prz", &step.files.history},
                                    {"Model.dat", &step.files.state}, {"News.txt", &step.files.news}})
    WriteHostBytes(world / "PRS1" / name, *bytes);
}

// The news of the last cycle in News.txt, by month: "1993-04" and the
// month's pieces one after another, as the player read them.
std::map<std::string, std::string> NewsByMonth(const Bytes& file) {
  constexpr std::array<std::string_view, 12> kMonths = {"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                                                        "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};
  std::map<std::string, std::string> news;
  std::istringstream lines(std::string(file.begin(), file.end()));
  for (std::string line; std::getline(lines, line);) {
    // A heading begins another cycle, so what was gathered before it is dropped and the last cycle
    // alone remains.
    if (line.starts_with("Цикл ")) news.clear();
    if (!line.starts_with("  ")) continue;
    // After the two blanks of the indent come the month's name, a blank, the year and a colon with
    // the text.
    const std::size_t blank = line.find(' ', 2), colon = line.find(": ");
    const int month = static_cast<int>(std::find(kMonths.begin(), kMonths.end(), line.substr(2, blank - 2)) - kMonths.begin());
    // The month's place in the list and the year make an index from January 1993: "апрель 1993"
    // gives 3, which MonthLabel turns into "1993-04".
    std::string& text = news[MonthLabel(12 * (std::stoi(line.substr(blank + 1)) - 1993) + month)];
    // Several pieces of news in one month are joined with a blank into the one text that a cell
    // holds.
    text += (text.empty() ? "" : " ") + line.substr(colon + 2);
  }
  return news;
}
}  // namespace

TEST_F(DataToolTest, TheCurrentCycleHasItsScenarioAndItsNewsAKeptOneAnEmptyScenario) {
  if (!HasProgram("soffice") || !HasProgram("python3"))
    GTEST_SKIP() << "soffice (Debian's libreoffice-calc) or python3 is not installed: the workbook is not read back";
  PlayScenarioCycles(world);
  const std::map<std::string, std::string> news = NewsByMonth(WorldBytes("PRS1/News.txt"));
  // Without news the comparisons below would pass on empty cells.
  ASSERT_FALSE(news.empty()) << "the hard transition of seed 7 has news in its first six months";
  const std::string scenario = "Переходная экономика 1993, уровень трудный, зерно 7";

  ASSERT_EQ(Export({"--player", "1", "--format", "xlsx"}).exitCode, 0);
  const std::map<std::string, Csv> exported = SheetsAsLibreOfficeReadsThem(out / (Prefix(world, "PRS1") + ".xlsx"), dir, CellValues::kInFull);
  const Csv sheet = exported.at("Сценарий и новости");
  // The headings, the first cycle with no scenario, then the second with its scenario and a row
  // for each month that has news. The map keeps the labels sorted, which for year and month is the
  // order in time.
  Csv expected = {{"Цикл", "Сценарий", "Месяц", "Новости"}, {"1"}, {"2", scenario}};
  for (const auto& [month, text] : news) expected.push_back({"2", "", month, text});
  // At gives "" for a row that is not there, so the count of rows has to be checked on its own.
  ASSERT_EQ(sheet.size(), expected.size());
  for (std::size_t r = 0; r < expected.size(); ++r)
    for (std::size_t c = 0; c < 4; ++c) EXPECT_EQ(At(sheet, r, c), At(expected, r, c)) << "row " << r << " column " << c;

  const fs::path classOut = dir / "class";
  fs::create_directories(classOut);
  ASSERT_EQ(RunTool({"class", world.string(), "--out", classOut.string()}).exitCode, 0);
  // The class has a scratch directory of its own, as the sheets of the export are still in the
  // other one and would be read along with these.
  const std::map<std::string, Csv> sheets = SheetsAsLibreOfficeReadsThem(classOut / "class.xlsx", classOut, CellValues::kInFull);
  const Csv& summary = sheets.at("Класс");
  EXPECT_EQ((std::vector<std::string>{At(summary, 1, 2), At(summary, 1, 3), At(summary, 2, 2), At(summary, 2, 3)}),
            (std::vector<std::string>{"1", "", "2", scenario}));
  const Csv& student = sheets.at("Иванов Сергей");  // one world: named by the player alone
  const std::size_t newsColumn = student[0].size() - 1;
  EXPECT_EQ(student[0][newsColumn], "Новости");
  std::size_t rows = 0;
  for (std::size_t r = 1; r < student.size(); ++r) {
    const auto found = news.find(At(student, r, 1));
    // The two cycles begin in the same month, so a month's label alone does not tell them apart.
    // News may stand only in rows of the current cycle, and a month without any has an empty cell.
    const bool current = At(student, r, 0) == "2";
    rows += current;
    EXPECT_EQ(At(student, r, newsColumn), current && found != news.end() ? found->second : "") << "row " << r;
  }
  EXPECT_EQ(rows, 6u) << "the months of the current cycle";
}

TEST_F(DataToolTest, CheckReadsANewsFileOfAnyContentAndSizeWithinItsBound) {
  PlayScenarioCycles(world);
  const Bytes sound = WorldBytes("PRS1/News.txt");
  const auto text = [](std::string_view s) { return Bytes(s.begin(), s.end()); };
  // Whole copies of the sound file until it passes 1 MiB, so the size is the one thing wrong with
  // it.
  Bytes huge;
  while (huge.size() <= (std::size_t{1} << 20)) huge.insert(huge.end(), sound.begin(), sound.end());
  Bytes garbage(std::size_t{3} << 20);
  // The product is taken before the shift, which spreads the index over the byte values. The bytes
  // are the same in each run.
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
  struct Case {
    const char* what;
    Bytes file;
    std::vector<std::string> findings;  // the lines about News.txt, in UTF-8
  };
  // Lines and bytes are counted from 1: after the two blanks of the indent the first byte of the
  // text is byte 3. The bytes C0h AFh are a two-byte form of a character that fits into one, which
  // UTF-8 does not allow. Without its last three bytes the file ends in the middle of its last
  // line, whose number is the count of line ends in the sound file.
  const std::vector<Case> cases = {
      {"as play mode wrote it", sound, {}},
      {"empty", {}, {}},
      {"not UTF-8", text("Цикл 1: x\n  \xD0\n"), {"PRS1\\News.txt, line 2: byte 3 is not UTF-8"}},
      {"an overlong form", text("  \xC0\xAF\n"), {"PRS1\\News.txt, line 1: byte 3 is not UTF-8"}},
      {"a control byte", text("Цикл 1\n  a\x1b[2J\n"), {"PRS1\\News.txt, line 2: control byte at 4"}},
      {"a line of neither kind", text("Цикл 1: x\nновости\n"),
       {"PRS1\\News.txt, line 2: neither a cycle's heading (\"Цикл ...\") nor a month's news (indented)"}},
      {"cut short", Bytes(sound.begin(), sound.end() - 3), {"PRS1\\News.txt, line " + std::to_string(std::count(sound.begin(), sound.end(), '\n')) + ": cut short: no line end"}},
      {"longer than play mode reads",
       huge,
       {"PRS1\\News.txt: " + std::to_string(huge.size()) + " bytes, more than the 1048576 play mode reads: no month of the player is played; the first are checked"}},
  };
  for (const Case& c : cases) {
    WriteHostBytes(world / "PRS1" / "News.txt", c.file);
    const ToolRun check = RunTool({"check", world.string()});
    std::vector<std::string> about;
    // Only the lines about the news are collected. The registry still has its old month while the
    // player's other files were replaced, so the check may have more to say about those.
    std::istringstream lines(check.out);
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with("PRS1\\News.txt")) about.push_back(line);
    EXPECT_EQ(about, c.findings) << c.what;
  }
  // Garbage of megabytes: a short report, whatever the bytes.
  WriteHostBytes(world / "PRS1" / "News.txt", garbage);
  const ToolRun check = RunTool({"check", world.string()});
  EXPECT_EQ(check.exitCode, 1);
  // Nearly each line of such a file is wrong, so the findings have to be limited in number and
  // cannot grow with the file.
  EXPECT_LE(std::count(check.out.begin(), check.out.end(), '\n'), 20) << check.out;
}

/*
 * Goes through the files of the current world and adds a line to one shared findings list for each
 * fault it meets. CheckWorld runs the groups in turn, and a finding in one does not keep the next
 * from running. Within a group, ReadNeeded opens a file and reports it when that fails, the size
 * checks compare the whole file's size with what the program reads, and then the values in the
 * bytes taken into memory are checked. CheckPlayers leads from the registry to the directories it
 * names, so a player's own files are reached only through a record of Pl.dat.
 */
#include "datatool/world_check.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "data/cycle_record.h"
#include "data/game_state.h"
#include "data/registry.h"
#include "datatool/commit_check.h"
#include "datatool/findings.h"
#include "datatool/news_check.h"
#include "datatool/value_check.h"
#include "datatool/world_files.h"
#include "graphs/graph_indicators.h"
#include "platform/cp866.h"
#include "platform/files/files.h"
#include "platform/graphics/graphics.h"
#include "reports/header_records.h"
#include "reports/report_tables.h"
#include "shell/main_menu.h"
#include "ui/panels.h"
#include "ui/pictures.h"

namespace {

constexpr std::size_t kPictureBytes = kPictureChunk * kPictureChunks;
// Together with kGraphRecordSize this is the month size given to CheckMonthlyFile, which divides
// the file's size by it to count months.
constexpr std::size_t kReportMonthSize = 6 * kMonthValues;
constexpr int kMaxMonths = kMaxGraphMonths;  // of the graphs and of the two pages of a report
constexpr int kHistoryRows = 5;  // the cycles the history screen has colours and table rows for

std::string N(std::uint64_t n) { return std::to_string(n); }

// Writes one byte as two hexadecimal digits, high half first: 27 becomes "1Bh". Bits above the low
// eight are dropped.
std::string Hex(unsigned value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string{kDigits[value >> 4 & 15], kDigits[value & 15], 'h'};
}

std::string Quoted(std::string_view cp866) { return "\"" + std::string(cp866) + "\""; }

// Turns an index counted from 0 into the number shown, so index 0 reads "record 1".
std::string Record(std::size_t index) { return "record " + N(index + 1); }

std::string StopsWith(int runError) { return "the program ends with run-time error " + std::to_string(runError); }

// shownName is the name inside the program's message. For a player's file it comes without the
// directory, while the finding itself is listed under the full name.
std::string ShowsMissing(std::string_view shownName) {
  return "missing: the program shows " + Quoted(FileNotFoundText(shownName)) + " and ends";
}

// Reads the first `count` bytes of a file the program cannot do without (at
// most what the program reads of it); a missing one is a finding (what says
// what the program does then) and gives no bytes.
bool ReadNeeded(Findings& out, const std::string& name, const std::string& whenMissing, WorldFile& file,
                std::size_t count = 0) {
  // With count left at 0 no bytes are loaded but file.size is still filled in, which is enough for
  // a pure size check.
  file = ReadWorldFile(name, 0, count);
  if (file.error == dos_error::kNone) return true;
  // Only these two errors count as a missing file; another one, such as a denied access, is
  // reported with its own error number.
  AddFinding(out, name, "", file.error == dos_error::kFileNotFound || file.error == dos_error::kPathNotFound
                         ? whenMissing
                         : "cannot be read: " + StopsWith(file.error));
  return false;
}

// The bytes past the last whole record (or month), which the program
// never reads unless told otherwise.
void CheckWholeRecords(Findings& out, const std::string& name, const WorldFile& file, std::size_t size,
                       std::string_view unit = "record", std::string_view consequence = "never read") {
  // A file of 1000 bytes with records of 300 leaves 100 over, reported as record 4 with 100 of its
  // 300 bytes. An empty file leaves nothing over and passes, so callers that need a record test
  // for that themselves.
  if (const std::size_t rest = file.size % size; rest != 0)
    AddFinding(out, name, std::string(unit) + " " + N(file.size / size + 1),
        N(rest) + " of its " + N(size) + " bytes: cut short, " + std::string(consequence));
}

// A file the program reads so many bytes of: fewer stop it, more are never
// read. kind names it with its article ("a picture").
void CheckExactSize(Findings& out, const std::string& name, const WorldFile& file, std::size_t size,
                    std::string_view kind) {
  // Takes the size on disk, not file.bytes.size(), because callers may have loaded only a part or
  // nothing.
  const std::uint64_t have = file.size;
  if (have < size)
    AddFinding(out, name, "", N(have) + " bytes, " + std::string(kind) + " has " + N(size) + ": " + StopsWith(dos_error::kReadPastEnd));
  else if (have > size)
    AddFinding(out, name, "", N(have) + " bytes, " + std::string(kind) + " has " + N(size) + ": the last " + N(have - size) + " are never read");
}

void CheckPictures(Findings& out) {
  if (!FileExists("egavga.bgi"))
    AddFinding(out, "egavga.bgi", "", "missing: the program writes " + Quoted("Файл  EGAVGA.BGI  не найден"_cp) + " and ends");
  WorldFile file;
  // Tested apart from the other pictures because a missing title picture gives a message for 2
  // seconds and does not end the program.
  if (!FileExists("TITLESCR"))
    AddFinding(out, "TITLESCR", "", "missing: the title screen shows " + Quoted(FileNotFoundText("TITLESCR")) + " for 2 seconds");
  else if (ReadNeeded(out, "TITLESCR", "", file))
    CheckExactSize(out, "TITLESCR", file, kPictureBytes, "a picture");
  if (ReadNeeded(out, "MainPic", "missing: " + StopsWith(dos_error::kFileNotFound), file))
    CheckExactSize(out, "MainPic", file, kPictureBytes, "a picture");
  for (int item = 1; item <= kMenuItems; ++item) {
    const std::string name = "MainPic" + std::to_string(item);
    // Four bytes are loaded for the size words; the size check below still sees the whole file's
    // length.
    if (!ReadNeeded(out, name, ShowsMissing(name), file, 4)) continue;  // its size words
    const Rect& spot = HotSpots[static_cast<std::size_t>(item - 1)];
    CheckExactSize(out, name, file, ImageSize(spot.x1, spot.y1, spot.x2, spot.y2), "a sprite of its hot spot");
    if (file.bytes.size() < 4) continue;
    // Each word is stored low byte first and holds the extent less one: bytes 63 and 1 give 63 +
    // 256 + 1 = 320 pixels. A file under four bytes has already been reported as too short and is
    // skipped above.
    const int width = file.bytes[0] + 256 * file.bytes[1] + 1, height = file.bytes[2] + 256 * file.bytes[3] + 1;
    if (width != spot.x2 - spot.x1 + 1 || height != spot.y2 - spot.y1 + 1)
      AddFinding(out, name, "size words", N(width) + "x" + N(height) + " pixels, the hot spot is " + N(spot.x2 - spot.x1 + 1) + "x" +
                                       N(spot.y2 - spot.y1 + 1) + ": the highlight is drawn out of place");
  }
}

void CheckHeaders(Findings& out) {
  WorldFile file;
  if (!ReadNeeded(out, "Headers.Rep", "missing: the reports show " + Quoted(FileNotFoundText("Headers.Rep")) + " and end", file,
                  kHeaderRecordCount * kHeaderRecordSize))
    return;
  CheckWholeRecords(out, "Headers.Rep", file, kHeaderRecordSize);
  const std::uint64_t whole = file.size / kHeaderRecordSize;
  if (whole < static_cast<std::size_t>(kHeaderRecordCount))
    AddFinding(out, "Headers.Rep", "", N(whole) + " header records, the ten layouts have " + N(kHeaderRecordCount) +
                                    ": the reports miss the cells of the others");
  else if (whole > static_cast<std::size_t>(kHeaderRecordCount))
    AddFinding(out, "Headers.Rep", "", N(whole) + " header records, the ten layouts read the first " + N(kHeaderRecordCount));
  // Counts the records in memory, at most kHeaderRecordCount, whereas whole counts those on disk.
  // The loop below is bounded by this one so that a short file is not indexed past its end.
  const std::size_t count = file.bytes.size() / kHeaderRecordSize;
  for (int layout = 0; layout < kLayoutCount; ++layout) {
    const ReportLayout& frame = ReportLayouts[static_cast<std::size_t>(layout)];
    // A layout owns the records from its own entry of HeaderRanges up to, but not including, the
    // next layout's entry, so the table needs one entry more than there are layouts.
    for (int r = HeaderRanges[layout]; r < HeaderRanges[layout + 1] && static_cast<std::size_t>(r) < count; ++r) {
      HeaderRecord record;
      std::copy_n(&file.bytes[static_cast<std::size_t>(r) * kHeaderRecordSize], kHeaderRecordSize, record.begin());
      HeaderCell cell;
      // Each span byte packs two numbers, the first in its high half: 25h in record[1] reads
      // "columns 2 to 5".
      const std::string spans = "columns " + N(record[1] >> 4) + " to " + N(record[1] & 15) + ", bands " +
                                N(record[2] >> 4) + " to " + N(record[2] & 15);
      // The cell's edges are compared only after a successful decoding, so a record gets at most
      // one of these two findings.
      if (!DecodeHeaderCell(record, frame, cell))
        AddFinding(out, "Headers.Rep", Record(static_cast<std::size_t>(r)) + ", spans",
            spans + ", outside layout " + N(layout) + " (columns 0 to " + N(frame.Columns()) + ", bands 0 to " +
                N(frame.bandBoundaries - 1u) + "): the cell is not drawn");
      else if (cell.left > cell.right || cell.top > cell.bottom)
        AddFinding(out, "Headers.Rep", Record(static_cast<std::size_t>(r)) + ", spans",
            spans + ", backwards: the cell is drawn over the cell of the forward spans");
    }
  }
}

// The months of a monthly file: none, or more than the screens show.
void CheckMonthCount(Findings& out, const std::string& name, std::uint64_t months, std::string_view screen) {
  if (months == 0) AddFinding(out, name, "", "no whole month: the " + std::string(screen) + " have nothing to show");
  else if (months > kMaxMonths)
    AddFinding(out, name, "", N(months) + " months, the " + std::string(screen) + " show the first " + N(kMaxMonths));
}

// Reads the file twice: first for its size alone, then for the last records, so a very long
// history costs no more memory than a short one.
void CheckHistory(Findings& out, const std::string& prefix) {
  const std::string name = prefix + "PlHis.prz";
  WorldFile file;
  if (!ReadNeeded(out, name, ShowsMissing("PlHis.prz"), file)) return;
  // A new cycle and the saved game read the last record, which must be whole.
  const std::string loading = "a new cycle or the saved game: " + StopsWith(dos_error::kReadPastEnd);
  CheckWholeRecords(out, name, file, kCycleRecordSize, "record", "the history leaves it out; " + loading);
  // CheckWholeRecords finds nothing cut short in an empty file, so that case needs a finding of
  // its own.
  if (file.size == 0) AddFinding(out, name, "", "no cycle: " + loading);
  const std::uint64_t cycles = file.size / kCycleRecordSize;
  if (cycles > kHistoryRows)
    AddFinding(out, name, "", N(cycles) + " cycles, the history screen shows the last " + N(kHistoryRows));
  // The records the history screen reads: the last five.
  const std::uint64_t first = cycles - std::min<std::uint64_t>(cycles, kHistoryRows);
  // With 7 cycles first is 2, so reading starts at the third record and the findings name records
  // 3 to 7. With 5 or fewer it starts at the beginning.
  file = ReadWorldFile(name, first * kCycleRecordSize, kHistoryRows * kCycleRecordSize);
  for (std::size_t c = 0; c < file.bytes.size() / kCycleRecordSize; ++c) {
    // The month count is the last byte of a cycle's record; the bytes before it are the series,
    // which is why the check of values below is given one byte less than the record.
    const int months = file.bytes[(c + 1) * kCycleRecordSize - 1];
    if (months == 0 || months > kCycleMonths)
      AddFinding(out, name, Record(static_cast<std::size_t>(first) + c) + ", monthCount", N(months) + ", outside 1 to 48");
    CheckFiniteValues(out, name, std::span(file.bytes).subspan(c * kCycleRecordSize, kCycleRecordSize - 1), kCycleSeriesBytes,
                      Record(static_cast<std::size_t>(first) + c) + ", series", 1);
  }
}

// A monthly file: its whole months, as many as the screens show, and the
// months the player has played.
void CheckMonthlyFile(Findings& out, const std::string& name, std::size_t monthSize, std::string_view screens, int monthIndex) {
  WorldFile file;
  // The part after the backslash is the name the program shows: "PRS1\Graphs.prz" gives
  // "Graphs.prz". The load stops at kMaxMonths months, but the counts below come from the whole
  // file's size.
  if (!ReadNeeded(out, name, ShowsMissing(name.substr(name.find('\\') + 1)), file, kMaxMonths * monthSize)) return;
  CheckWholeRecords(out, name, file, monthSize, "month");
  CheckMonthCount(out, name, file.size / monthSize, screens);
  CheckMonthsPlayed(out, name, file.size / monthSize, monthIndex);
  // The length is rounded down to whole months, so the bytes of a month cut short are not taken
  // for values.
  CheckFiniteValues(out, name, std::span(file.bytes).first(file.bytes.size() / monthSize * monthSize), monthSize, "month", 1);
}

// Expects the player's directory to exist; CheckPlayers tests that first, which saves a finding
// for each file in a directory that is not there.
void CheckPlayerFiles(Findings& out, const PlayerRecord& player) {
  const std::string prefix = PlayerPrefix(player);
  CheckHistory(out, prefix);
  WorldFile file;
  if (ReadNeeded(out, prefix + "Faza.dat", ShowsMissing("Faza.dat"), file, kPhaseFileBytes)) {
    CheckExactSize(out, prefix + "Faza.dat", file, kPhaseFileBytes, "the phase");
    // The values are checked only when the whole phase was loaded. A longer file still qualifies,
    // since no more than kPhaseFileBytes is read.
    if (file.bytes.size() == kPhaseFileBytes) CheckPhaseValues(out, prefix + "Faza.dat", file.bytes);
  }
  CheckMonthlyFile(out, prefix + "Graphs.prz", kGraphRecordSize, "graphs", player.monthIndex);
  CheckMonthlyFile(out, prefix + "Reports.prz", kReportMonthSize, "reports", player.monthIndex);
  CheckMonthsAgree(out, player);
  CheckNews(out, prefix);
}

bool IsDirectory(const std::string& name) {
  SearchRecord found;
  // The attribute has to be tested as well, because a DOS search that asks for directories also
  // returns ordinary files of that name.
  return FindFirst(name, attr::kDirectory, found) == dos_error::kNone && (found.attributes & attr::kDirectory) != 0;
}

void CheckPlayers(Findings& out) {
  WorldFile file;
  if (!ReadNeeded(out, "Pl.dat", "missing: the program creates it empty, and nobody can play", file,
                  kMaxPlayers * kPlayerRecordSize))
    return;
  CheckWholeRecords(out, "Pl.dat", file, kPlayerRecordSize);
  const std::uint64_t count = file.size / kPlayerRecordSize;
  if (count > kMaxPlayers) AddFinding(out, "Pl.dat", "", N(count) + " players, the title screen shows the first " + N(kMaxPlayers));
  std::vector<int> owner(16, -1);  // the record of each directory
  for (std::size_t i = 0; i < file.bytes.size() / kPlayerRecordSize; ++i) {
    const std::uint8_t* bytes = &file.bytes[i * kPlayerRecordSize];
    const std::string where = Record(i);
    if (bytes[0] > kMaxNameLength) AddFinding(out, "Pl.dat", where + ", name", "length " + N(bytes[0]) + ", more than 20");
    // Character k lies at bytes[k], after the length byte. A length over the limit skips the loop,
    // which would otherwise run on into the fields behind the name. Only the first control byte is
    // reported.
    for (int k = 1; k <= bytes[0] && bytes[0] <= kMaxNameLength; ++k)
      if (bytes[k] < 32 || bytes[k] == 127) {
        AddFinding(out, "Pl.dat", where + ", name", "control byte " + Hex(bytes[k]) + " at character " + N(static_cast<std::size_t>(k)));
        break;
      }
    const PlayerRecord p = DecodePlayerRecord(bytes);
    // A dirCode of 0 names no directory, so only the name of such a record is checked.
    if (p.dirCode == 0) continue;
    const std::string dir = std::string(PlayerDirName(p).view());
    int& first = owner[static_cast<std::size_t>(p.dirCode % 16)];
    // The first record with a directory keeps it and has its files checked; a later one gets this
    // finding alone, so the same files are not reported twice. The owner is noted even when the
    // directory does not exist.
    if (first >= 0) {
      AddFinding(out, "Pl.dat", where + ", dirCode", dir + " is also the directory of " + Record(static_cast<std::size_t>(first)));
      continue;
    }
    first = static_cast<int>(i);
    if (IsDirectory(dir)) CheckPlayerFiles(out, p);
    else
      AddFinding(out, "Pl.dat", where + ", dirCode", Hex(p.dirCode) + " names " + dir + ", which does not exist: the program shows " +
                                                  Quoted(FileNotFoundText("PlHis.prz")) + " and ends");
  }
}
}  // namespace

std::vector<std::string> CheckWorld() {
  Findings out;
  // The findings keep the order of these calls, with those on a pending commit at the head of the
  // list.
  CheckPendingCommit(out);
  CheckPictures(out);
  CheckPlayers(out);
  CheckHeaders(out);
  return out;
}

// Damaged layout and report files: every report opens, turns both ways and
// closes, whatever "Headers.Rep" and "Reports.prz" hold. Run under the
// sanitizers, these also show that nothing is read outside a buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/report_page.h"
#include "tests/report_world.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

Bytes RandomBytes(std::size_t size, std::uint64_t seed) {
  Bytes bytes(size);
  for (auto& b : bytes) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    b = static_cast<std::uint8_t>(seed >> 56);
  }
  return bytes;
}

Bytes Repeated(const Bytes& unit, std::size_t times) {
  Bytes bytes;
  for (std::size_t i = 0; i < times; ++i) bytes.insert(bytes.end(), unit.begin(), unit.end());
  return bytes;
}

struct DamagedFile {
  const char* what;
  Bytes bytes;
};

// The usual kinds of damage to a file whose sound form is given.
std::vector<DamagedFile> Damaged(const Bytes& sound, std::size_t recordSize) {
  return {
      {"empty", {}},
      {"one byte", {sound[0]}},
      {"cut inside a record", Bytes(sound.begin(), sound.begin() + static_cast<long>(3 * recordSize + recordSize / 2))},
      {"twice as long", Repeated(sound, 2)},
      {"random bytes", RandomBytes(sound.size(), 7)},
      {"all FFh", Bytes(sound.size(), 0xFF)},
  };
}

// Thirty months of one six-byte real.
Bytes MonthsOf(std::initializer_list<std::uint8_t> real) { return Repeated(Bytes(real), 30 * kMonthValues); }
}  // namespace

class ReportDamagedTest : public ReportWorldTest {
 protected:
  // Each report: drawn, PgDn, PgUp, Esc; it must return having waited for
  // every key.
  void ShowEveryReport(const std::string& what) {
    for (int k = 0; k < kReportCount; ++k) {
      frames.clear();
      PressExtended({scan::kPgDn, scan::kPgUp});
      backend.Script(key::kEsc);
      const int exitCode = Run([k] {
        ReportFile report;
        ASSERT_EQ(OpenReportFile(report, "Reports.prz"), 0);
        ReportPage(static_cast<std::uint8_t>(k), {"", report});
        CloseReportFile(report);
      });
      EXPECT_EQ(exitCode, -1) << what << ", report " << k;
      EXPECT_EQ(frames.size(), 3u) << what << ", report " << k;
    }
  }
};

TEST_F(ReportDamagedTest, DamagedLayoutFiles) {
  WriteReports(30);
  for (const DamagedFile& d : Damaged(HeaderFile(), kHeaderRecordSize)) {
    WriteFile("Headers.Rep", d.bytes);
    ShowEveryReport(d.what);
  }
}

TEST_F(ReportDamagedTest, DamagedReportFiles) {
  const Bytes sound = ReportBytes(30 * kMonthValues, Marked);
  std::vector<DamagedFile> files = Damaged(sound, 6 * kMonthValues);
  files.push_back({"the largest real", MonthsOf({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})});
  files.push_back({"the largest negative real", MonthsOf({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})});
  files.push_back({"the smallest real", MonthsOf({0x01, 0, 0, 0, 0, 0})});
  files.push_back({"the smallest negative real", MonthsOf({0x01, 0, 0, 0, 0, 0x80})});
  for (const DamagedFile& d : files) {
    WriteFile("Reports.prz", d.bytes);
    ShowEveryReport(d.what);
  }
}

TEST_F(ReportDamagedTest, BothFilesRandom) {
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    WriteFile("Headers.Rep", RandomBytes(kHeaderRecordCount * kHeaderRecordSize, seed));
    WriteFile("Reports.prz", RandomBytes(static_cast<std::size_t>(6 * kMonthValues * (12 * seed + 5)), seed + 100));
    ShowEveryReport("seed " + std::to_string(seed));
  }
}

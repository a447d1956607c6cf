// The screens over a cycle the model played with every instrument at the
// editors' limits: every report turns both ways, every indicator is charted
// and the history is drawn, each returning to its caller.
#include <gtest/gtest.h>

#include "data/real48.h"
#include "graphs/graph_indicators.h"
#include "graphs/graph_screen.h"
#include "model/game_step.h"
#include "reports/report_page.h"
#include "start/history_screen.h"
#include "tests/report_world.h"
#include "tests/scripted_keys.h"

namespace {
// Phase elements of the instruments, with the lowest and highest value the
// editors let through: rates and shares 0 to 100 %, the emission from the
// largest withdrawal to eight digits of billions, the reserve requirement
// and the yearly discount rate to 999.99 %.
struct Limit {
  int element;
  double lowest, highest;
};
constexpr Limit kLimits[] = {{0, 0, 1},      {2, 0, 1},          {4, 0, 1},     {6, 0, 1},
                             {8, 0, 1},      {10, 0, 1},         {12, -1, 5e5}, {14, 0, 999.99},
                             {15, 0, 999.99 / 12}};

// A whole cycle played with every instrument at one end.
PlayerFiles CycleAtTheLimits(bool highest) {
  GameStep step = StartCycle({});
  while (!step.ended) {
    PhaseBlock edited{};
    for (int i = 0; i < kPhaseElements; ++i) edited[i] = DecodeReal48At(&step.files.phase[6 * i]);
    for (const Limit& limit : kLimits) {
      const double value = highest ? limit.highest : limit.lowest;
      edited[limit.element] = limit.element == 12 && !highest ? -edited[164] : value;
    }
    step = EndMonth(step.files, edited);
  }
  return step.files;
}

// From indicator `from` to indicator n of the two-column selection.
void MoveTo(std::vector<Key>& keys, int from, int n) {
  for (int row = (from + 1) / 2; row < (n + 1) / 2; ++row) keys.push_back(kDown);
  for (int row = (from + 1) / 2; row > (n + 1) / 2; --row) keys.push_back(kUp);
  const int col = 2 - from % 2, wanted = 2 - n % 2;
  if (wanted != col) keys.push_back(wanted > col ? kRight : kLeft);
}
}  // namespace

class ModelScreensTest : public ReportWorldTest {};

TEST_F(ModelScreensTest, EveryScreenDrawsACycleAtTheEditorsLimits) {
  std::filesystem::create_directories(dir / "PRS1");
  for (const bool highest : {false, true}) {
    SCOPED_TRACE(highest ? "highest" : "lowest");
    const PlayerFiles files = CycleAtTheLimits(highest);
    ASSERT_EQ(files.reports.size(), static_cast<std::size_t>(kCycleMonths * kReportRecordBytes));
    WriteFile("Reports.prz", files.reports);
    WriteFile("PRS1/Graphs.prz", files.graphs);
    WriteFile("PRS1/PlHis.prz", files.history);

    for (int k = 0; k < kReportCount; ++k) {
      frames.clear();
      ScriptKeys(backend, {{true, scan::kPgDn}, {true, scan::kPgUp}, kEsc});
      EXPECT_EQ(Run([k] {
                  ReportFile report;
                  ASSERT_EQ(OpenReportFile(report, "Reports.prz"), 0);
                  ReportPage(static_cast<std::uint8_t>(k), {"", report});
                  CloseReportFile(report);
                }),
                -1)
          << "report " << k;
      EXPECT_EQ(frames.size(), 3u) << "report " << k;
    }

    std::vector<Key> keys;
    for (int n = 1; n <= kIndicatorCount; ++n) {
      MoveTo(keys, n == 1 ? 1 : n - 1, n);
      keys.push_back({true, scan::kF9});
      keys.push_back(kSpace);
    }
    keys.push_back(kEsc);
    frames.clear();
    ScriptKeys(backend, keys);
    EXPECT_EQ(Run([] { RunGraphScreen("PRS1\\"); }), -1);
    EXPECT_EQ(frames.size(), keys.size());

    gameState.playerDir = "PRS1\\";
    EXPECT_EQ(Run(DrawHistory), -1);
  }
}

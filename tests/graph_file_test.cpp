// The graph file: which records are read and where each series comes from,
// and the indicator tables that point into it.
#include "graphs/graph_file.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/headless_fixture.h"
#include "model/real48_encoder.h"

namespace {
// Month m's value at position p is 100 m + p.
std::vector<std::uint8_t> GraphBytes(int months, std::size_t extraBytes = 0) {
  std::vector<std::uint8_t> bytes;
  for (int m = 0; m < months; ++m)
    for (int p = 0; p < kGraphSeries; ++p) {
      const Real48 r = EncodeReal48(100 * m + p);
      bytes.insert(bytes.end(), r.begin(), r.end());
    }
  // Fewer extra bytes than a record stand for one that was cut off.
  bytes.insert(bytes.end(), extraBytes, 0x41);
  return bytes;
}

class GraphFileTest : public HeadlessTest {};

struct LengthCase {
  int records;
  std::size_t extraBytes;
  int months;
};

TEST_F(GraphFileTest, ReadsWholeRecordsUpToFortyEight) {
  // A record is 25 reals of six bytes, 150 bytes, so 149 extra bytes are the longest partial
  // record: seven whole ones still give seven months. From 49 records on the count stays at 48.
  const LengthCase cases[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 1}, {7, 149, 7}, {48, 0, 48}, {49, 0, 48}, {100, 3, 48}};
  for (const LengthCase& c : cases) {
    // The name is written in capitals and read in mixed case, so the lookup must ignore case.
    WriteFile("GRAPHS.PRZ", GraphBytes(c.records, c.extraBytes));
    GraphFile graph;
    // A wrong count beforehand shows that the reader sets it, also for an empty file.
    graph.months = 99;
    ASSERT_EQ(ReadGraphFile("Graphs.prz", graph), dos_error::kNone);
    EXPECT_EQ(graph.months, c.months) << c.records << " records and " << c.extraBytes << " bytes";
    for (int m = 0; m < graph.months; ++m)
      for (int p = 0; p < kGraphSeries; ++p) ASSERT_EQ(graph.Series(p)[static_cast<std::size_t>(m)], 100 * m + p);
  }
}

TEST_F(GraphFileTest, AMissingFileIsReportedAndLeavesNoMonths) {
  GraphFile graph;
  graph.months = 5;
  EXPECT_EQ(ReadGraphFile("Graphs.prz", graph), dos_error::kFileNotFound);
  EXPECT_EQ(graph.months, 0);
}

TEST(GraphIndicatorsTest, EverySeriesOfTheRecordBelongsToExactlyOneIndicator) {
  // A multiset and not a set, so a position that two indicators claim makes the comparison fail
  // just as a missing one does.
  std::multiset<int> positions;
  for (int n = 1; n <= kIndicatorCount; ++n) {
    positions.insert(Indicator(n).position);
    // The second line of a pair has no entry of its own; it is the series right after the first.
    if (IsPaired(n)) positions.insert(Indicator(n).position + 1);
  }
  std::multiset<int> all;
  for (int p = 0; p < kGraphSeries; ++p) all.insert(p);
  EXPECT_EQ(positions, all);
  EXPECT_EQ(LegendOf(21).first.view(), " номинальный"_cp.view());
  EXPECT_EQ(UnitCaptions[Indicator(3).unit].view(), "( проценты )"_cp.view());
}
}  // namespace

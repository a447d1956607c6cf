// The fuzz targets on their committed inputs: the seed corpus of each, and
// the regressions, every input that once broke a target's checks (kept in
// fuzz/regressions/<target>/).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/lib/fuzz_target.h"

namespace fs = std::filesystem;

namespace {
const fs::path kFuzzDir = MACROGAME_FUZZ_DIR;

// A folder that does not exist is skipped, so a target without regressions still gives its corpus.
// The order is that of the directory iterator, which is unspecified.
std::vector<fs::path> InputsOf(std::string_view target) {
  std::vector<fs::path> inputs;
  for (const char* folder : {"corpus", "regressions"}) {
    const fs::path dir = kFuzzDir / folder / target;
    if (fs::is_directory(dir))
      for (const auto& e : fs::directory_iterator(dir)) inputs.push_back(e.path());
  }
  return inputs;
}

// Stream buffer iterators take the bytes as they are, whitespace included; a file that does not
// open gives an empty vector.
std::vector<std::uint8_t> Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

// Googletest finds this by argument-dependent lookup, so it stands in the target's own namespace
// and not in the unnamed one.
void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }

class FuzzInputsTest : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzInputsTest, PassTheChecks) {
  const std::vector<fs::path> inputs = InputsOf(GetParam().name);
  EXPECT_FALSE(inputs.empty()) << "no seed corpus in fuzz/corpus/" << GetParam().name;
  for (const fs::path& input : inputs) {
    const std::vector<std::uint8_t> bytes = Contents(input);
    // A failed check is reported with its file and the loop goes on to the next input; an
    // exception of another type would end the test here.
    try {
      GetParam().run(bytes);
    } catch (const FuzzFailure& failure) {
      ADD_FAILURE() << input << ": " << failure.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputsTest, ::testing::ValuesIn(FuzzTargets().begin(), FuzzTargets().end()),
                         [](const auto& info) { return std::string(info.param.name); });

// The reverse check: a corpus folder that matches no target name would not be read by the test
// above.
TEST(FuzzCorpora, EachNamesATarget) {
  for (const auto& corpus : fs::directory_iterator(kFuzzDir / "corpus"))
    EXPECT_NO_THROW(FuzzTargetNamed(corpus.path().filename().string())) << corpus.path();
}

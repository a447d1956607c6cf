// A small world for the title and history screens: a registry of players
// as the tests list them, the files of their directories, and cycle
// records with values that say where they came from.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/cycle_record.h"
#include "data/game_state.h"
#include "data/registry.h"
#include "tests/headless_fixture.h"
#include "model/real48_encoder.h"

using Bytes = std::vector<std::uint8_t>;

// A registry record; the length byte says the name's length unless given.
inline Bytes PlayerBytes(std::string_view name, std::uint8_t dirCode, std::uint8_t monthIndex = 0,
                         int lengthByte = -1) {
  Bytes record(kPlayerRecordSize, 0);
  record[0] = static_cast<std::uint8_t>(lengthByte >= 0 ? lengthByte : static_cast<int>(name.size()));
  for (std::size_t i = 0; i < name.size() && i < kMaxNameLength; ++i) record[1 + i] = static_cast<std::uint8_t>(name[i]);
  record[21] = dirCode;
  record[22] = monthIndex;
  return record;
}

// A cycle record whose slot k of series s holds value(s, k).
inline Bytes CycleBytes(int monthCount, const std::function<double(int, int)>& value) {
  Bytes record;
  for (int s = 0; s < kCycleSeries; ++s)
    for (int k = 0; k < kCycleMonths; ++k) {
      const Real48 r = EncodeReal48(value(s, k));
      record.insert(record.end(), r.begin(), r.end());
    }
  record.push_back(static_cast<std::uint8_t>(monthCount));
  return record;
}

// Slot k of series s holds 100 s + k + 1/4, so every value tells its place.
inline double Placed(int s, int k) { return 100.0 * s + k + 0.25; }

inline Bytes Joined(const std::vector<Bytes>& parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class TitleWorldTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    gameState = {};
  }
  void TearDown() override {
    gameState = {};
    HeadlessTest::TearDown();
  }

  // A player directory with a phase file and the given history.
  void WritePlayerDirectory(const std::string& name, const Bytes& history) {
    std::filesystem::create_directory(dir / name);
    WriteFile(name + "/Faza.dat", Bytes(kPhaseFileBytes, 0));
    WriteFile(name + "/PlHis.prz", history);
  }

  Bytes ReadFile(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

// The economies a cycle may start from, the levels of difficulty, and the
// seed of the world's shocks: what a new cycle is set up with, kept with it
// in Model.dat so that its months go on the same way.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/economy_model.h"

enum class EconomyScenario : std::uint8_t { kStable, kTransition1993, kStagflation, kDebtCrisis };
inline constexpr int kScenarioCount = 4;

enum class Difficulty : std::uint8_t { kEasy, kNormal, kHard };
inline constexpr int kDifficultyCount = 3;

// Without a seed no shock is drawn: the calm economy of a cycle set up by
// no one is the one it always was.
struct CycleSetup {
  EconomyScenario scenario = EconomyScenario::kStable;
  Difficulty difficulty = Difficulty::kNormal;
  std::optional<std::uint64_t> seed{};
};

// The seed of a scenario other than the calm one when none is given.
inline constexpr std::uint64_t kDefaultSeed = 1993;

// The names a command line, a page's address and a teacher's file give.
inline constexpr std::array<std::string_view, kScenarioCount> kScenarioKeys = {"stable", "transition1993", "stagflation",
                                                                              "debt"};
inline constexpr std::array<std::string_view, kDifficultyCount> kDifficultyKeys = {"easy", "normal", "hard"};
std::optional<EconomyScenario> ScenarioNamed(std::string_view key);
std::optional<Difficulty> DifficultyNamed(std::string_view key);

// December 1992 of the scenario, from which its cycle starts; its policy is
// the one a President who does nothing holds.
const EconomyMonth& ScenarioStart(EconomyScenario scenario);

// The voters' targets at a level of difficulty: a wider inflation band
// below the normal, a narrower band and a stricter deficit above.
RatingTargets TargetsOf(Difficulty difficulty);

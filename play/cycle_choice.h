// How a new cycle is set up: what the command line or the page's address
// asks for (--scenario, --level, --seed), over what the teacher wrote in the
// world's "Lesson.txt", over the scenario menu's choice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/scenarios.h"

struct CycleChoice {
  std::optional<EconomyScenario> scenario{};
  std::optional<Difficulty> difficulty{};
  std::optional<std::uint64_t> seed{};
};

// A seed as a command line or a file gives it: a whole number of 0 to
// 2^64 - 1, nothing else.
std::optional<std::uint64_t> SeedNamed(std::string_view text);

// The lines "scenario=NAME", "level=NAME" and "seed=N" of a teacher's file;
// other lines and values that mean nothing are passed over.
inline constexpr std::string_view kLessonFile = "Lesson.txt";
CycleChoice ParseLesson(std::string_view text);

// What `first` does not say, `second` does.
CycleChoice Over(const CycleChoice& first, const CycleChoice& second);

// The setup of a cycle of the scenario chosen: the level normal unless
// given, the seed given, or for a scenario other than the calm one 1993.
CycleSetup SetupOf(const CycleChoice& choice, EconomyScenario scenario);

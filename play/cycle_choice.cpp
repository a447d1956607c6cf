/*
 * Gathers partial choices for a new cycle, an empty field meaning "not said". Over merges two of
 * them field by field, and SetupOf fills what is still empty once the scenario is settled; it
 * takes that scenario from its argument, not from the choice.
 */
#include "play/cycle_choice.h"

#include <charconv>

std::optional<std::uint64_t> SeedNamed(std::string_view text) {
  std::uint64_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  // from_chars stops at the first foreign character, so "42x" yields 42 and only the end check
  // refuses it.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return seed;
}

CycleChoice ParseLesson(std::string_view text) {
  CycleChoice choice;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a last newline, end + 1 would wrap to 0 and the same line be read forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, equals), value = line.substr(equals + 1);
    if (key == "scenario") choice.scenario = ScenarioNamed(value);
    if (key == "level") choice.difficulty = DifficultyNamed(value);
    // The last seed line wins, even a bad one: "seed=5" then "seed=x" leaves none.
    if (key == "seed") choice.seed = SeedNamed(value);
  }
  return choice;
}

CycleChoice Over(const CycleChoice& first, const CycleChoice& second) {
  return {.scenario = first.scenario ? first.scenario : second.scenario,
          .difficulty = first.difficulty ? first.difficulty : second.difficulty,
          .seed = first.seed ? first.seed : second.seed};
}

CycleSetup SetupOf(const CycleChoice& choice, EconomyScenario scenario) {
  CycleSetup setup{.scenario = scenario, .difficulty = choice.difficulty.value_or(Difficulty::kNormal), .seed = choice.seed};
  if (!setup.seed && scenario != EconomyScenario::kStable) setup.seed = kDefaultSeed;
  return setup;
}

/*
 * Reads a player's model state from his Model.dat and words its setup and its months' shocks as
 * table cells, put together in UTF-8 and turned into code page 866 at the end.
 */
#include "datatool/cycle_news.h"

#include "datatool/world_files.h"
#include "model/news_text.h"
#include "platform/cp866.h"

std::optional<ModelState> ReadModelState(const std::string& playerPrefix) {
  // One byte more than a state has, so that a longer file is refused.
  const std::size_t stateBytes = EncodeModelState(ModelState{}).size();
  const WorldFile file = ReadWorldFile(playerPrefix + "Model.dat", 0, stateBytes + 1);
  if (file.error != 0) return std::nullopt;
  return DecodeModelState(file.bytes);
}

std::string ScenarioCell(const CycleSetup& setup) { return Utf8ToCp866(SetupText(setup)); }

std::string MonthNewsCell(const ModelState& state, int month) {
  std::string text;
  // With monthIndex 5, months 0 to 5 are looked up and month 6 gives an empty cell.
  if (month > state.monthIndex) return text;
  for (const ShockNews& news : ShocksOfMonth(state.setup, month)) text += (text.empty() ? "" : " ") + NewsLine(news);
  return Utf8ToCp866(text);
}

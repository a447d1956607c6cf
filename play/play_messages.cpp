#include "play/play_messages.h"

#include <array>
#include <string>

#include "data/real48.h"
#include "model/news_text.h"
#include "platform/cp866.h"
#include "platform/files/files.h"
#include "platform/graphics/graphics.h"
#include "platform/short_string.h"
#include "ui/panels.h"
#include "ui/utilities.h"

namespace {
using BoxLine = ShortString<36>;
// The box steps from line to line by lineStride, so the array elements must lie exactly 37 bytes
// apart: 36 characters and one byte for the length.
static_assert(sizeof(BoxLine) == 37);

constexpr std::uint8_t kBoxFlags = message_flag::kSaveUnder | message_flag::kOuterFrame |
                                   message_flag::kInnerFrame | message_flag::kWaitForKey;

// Red, as the program's other warnings, two lines.
constexpr Rect kFailureRect = {170, 145, 470, 195};
// lineCount must equal the size of the array FailureText returns; a larger count would read past
// its end.
constexpr PanelStyle kFailureStyle = {.fill = 4,
                                     .textColour = 15,
                                     .shadowWidth = 0,
                                     .shadowColour = 0,
                                     .font = 0,
                                     .charSize = 1,
                                     .textLeft = 0,
                                     .marginTop = kSpreadEvenly,
                                     .marginBottom = kSpreadEvenly,
                                     .lineCount = 2,
                                     .lineStride = sizeof(BoxLine)};

// Blue with yellow frames, a heading and five lines.
constexpr Rect kOutcomeRect = {150, 105, 490, 225};
constexpr PanelStyle kOutcomeStyle = {.fill = 1,
                                     .textColour = 15,
                                     .shadowWidth = 0,
                                     .shadowColour = 0,
                                     .font = 0,
                                     .charSize = 1,
                                     .textLeft = 0,
                                     .marginTop = kSpreadEvenly,
                                     .marginBottom = kSpreadEvenly,
                                     .lineCount = 6,
                                     .lineStride = sizeof(BoxLine)};
constexpr std::uint8_t kOutcomeFrame = 14;
constexpr Rect kScenarioOutcomeRect = {150, 100, 490, 235};

// Blue as the outcome, as wide as a path needs, two lines.
using NoticeLine = ShortString<58>;
constexpr Rect kNoticeRect = {72, 150, 568, 195};
constexpr PanelStyle kNoticeStyle = [] {
  PanelStyle style = kOutcomeStyle;
  style.lineCount = 2;
  style.lineStride = sizeof(NoticeLine);
  return style;
}();

// A line too long for the box keeps its end, where a path names its file.
NoticeLine NoticeLineOf(std::string_view line) {
  constexpr std::size_t kRoom = 58;
  if (line.size() <= kRoom) return NoticeLine(line);
  return NoticeLine(std::string("...").append(line.substr(line.size() - (kRoom - 3))));
}

std::array<BoxLine, 2> FailureText(StepStatus status) {
  const BoxLine nothingWritten = "НИЧЕГО НЕ ЗАПИСАНО"_cp;
  switch (status) {
    case StepStatus::kPlayerBusy: return {"ИГРОКА ВЕДЕТ"_cp, "ДРУГАЯ ПРОГРАММА"_cp};
    case StepStatus::kPlayerGone: return {"ИГРОКА НЕТ В СПИСКЕ:"_cp, nothingWritten};
    case StepStatus::kDirectoryBlocked: return {"КАТАЛОГ ИГРОКА ЗАНЯТ:"_cp, nothingWritten};
    case StepStatus::kDirectoryLinked: return {"ССЫЛКА ВМЕСТО КАТАЛОГА:"_cp, nothingWritten};
    case StepStatus::kNoDirectoryFree: return {"НЕТ СВОБОДНОГО КАТАЛОГА:"_cp, nothingWritten};
    case StepStatus::kPending: return {"ЗАПИСЬ НЕ ЗАКОНЧЕНА:"_cp, "ЗАКОНЧИТСЯ ПРИ ЗАПУСКЕ"_cp};
    case StepStatus::kDiskFull: return {"ДИСК ПОЛОН:"_cp, nothingWritten};
    case StepStatus::kReadOnly: return {"ДИСК ТОЛЬКО ДЛЯ ЧТЕНИЯ:"_cp, nothingWritten};
    case StepStatus::kWorldBusy: return {"ДРУГАЯ ПРОГРАММА ПИШЕТ:"_cp, nothingWritten};
    case StepStatus::kRegistryTooLong: return {"Pl.dat ДЛИННЕЕ 1 МБ:"_cp, nothingWritten};
    case StepStatus::kFileTooLong: return {"ФАЙЛ ИГРОКА ДЛИННЕЕ 1 МБ:"_cp, nothingWritten};
    case StepStatus::kNoMonth: return {"Model.dat И Faza.dat ПОВРЕЖДЕНЫ:"_cp, nothingWritten};
    case StepStatus::kCannotGoOn: return {"МОДЕЛЬ НЕ РАССЧИТАЛА МЕСЯЦ:"_cp, nothingWritten};
    // mend: a damaged journal was swept without a word; it is named, and
    // stays with every file for a repair.
    case StepStatus::kJournalDamaged: return {BoxLine(std::string(kJournalName).append(" ПОВРЕЖДЕН:"_cp)), nothingWritten};
    case StepStatus::kEntryInTheWay: return {"МЕШАЕТ, НИЧЕГО НЕ ЗАПИСАНО:"_cp, BlockingEntry()};
    case StepStatus::kDone:
    case StepStatus::kPendingFinished:
    case StepStatus::kFailed: break;
  }
  return {"ОШИБКА ЗАПИСИ:"_cp, nothingWritten};
}

// "Рейтинг: 56 %": a label, a figure and its unit.
BoxLine Labelled(std::string_view label, double value, int decimals, std::string_view unit) {
  // Width 1 adds no padding: 7.25 with one decimal gives three characters, 56 with none gives two.
  const std::string figure(TrimSpaces(FormatReal(value, 1, decimals, 12), 3));
  // The longest label has 20 characters and the longest unit 8, which leaves 8 of the line's 36
  // for the figure.
  return BoxLine(std::string(label).append(figure).append(unit));
}
}  // namespace

// mend: a step that could not be written says why; the world is as before.
void ShowStepFailure(StepStatus status) {
  const std::array<BoxLine, 2> text = FailureText(status);
  ShowMessage(kBoxFlags, kStandardFrameColour, kFailureRect, kFailureStyle, LineAddress(text[0]));
}

// A cycle of another scenario than the calm one names it in a seventh line.
void ShowCycleOutcome(const CycleOutcome& outcome) {
  const std::array<BoxLine, 7> text = {
      "ПРЕЗИДЕНТСКИЙ ЦИКЛ ОКОНЧЕН"_cp,
      Labelled("Месяцев: "_cp, outcome.months, 0, ""),
      Labelled("Рейтинг: "_cp, outcome.rating, 0, " %"),
      Labelled("Инфляция: "_cp, outcome.inflation, 1, " % в год"_cp),
      Labelled("Безработица: "_cp, outcome.unemployment, 1, " %"),
      Labelled("Рост реального ВНП: "_cp, outcome.growth, 1, " % в год"_cp),
      BoxLine(Utf8ToCp866(TextOf(outcome.scenario).name)),
  };
  if (outcome.scenario == EconomyScenario::kStable) {
    ShowMessage(kBoxFlags, kOutcomeFrame, kOutcomeRect, kOutcomeStyle, LineAddress(text[0]));
    return;
  }
  PanelStyle style = kOutcomeStyle;
  style.lineCount = 7;
  ShowMessage(kBoxFlags, kOutcomeFrame, kScenarioOutcomeRect, style, LineAddress(text[0]));
}

void ShowNewsBox(const std::vector<ShockNews>& news) {
  std::array<NoticeLine, 2> lines{};
  for (std::size_t i = 0; i < lines.size() && i < news.size(); ++i) lines[i] = NoticeLineOf(Utf8ToCp866(NewsLine(news[i])));
  ShowMessage(kBoxFlags, kOutcomeFrame, kNoticeRect, kNoticeStyle, LineAddress(lines[0]));
}

void ShowNoticeBox(std::string_view text) {
  const std::size_t end = text.find('\n');
  const std::array<NoticeLine, 2> lines = {
      NoticeLineOf(text.substr(0, end)),
      NoticeLineOf(end == std::string_view::npos ? std::string_view() : text.substr(end + 1))};
  // The notice comes at any moment, in any screen: the whole screen and
  // the drawing state are put back, whatever the heap holds.
  const Screen under = TheScreen();
  const GraphicsState state = Gfx();
  ShowMessage(message_flag::kOuterFrame | message_flag::kInnerFrame, kOutcomeFrame, kNoticeRect, kNoticeStyle,
              LineAddress(lines[0]));
  TheScreen() = under;
  TheScreen().changed = true;
  Gfx() = state;
}

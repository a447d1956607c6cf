#include "start/player_editor.h"

#include <algorithm>
#include <array>
#include <optional>

#include "data/registry.h"
#include "platform/cp866.h"
#include "play/play_messages.h"
#include "start/player_names.h"
#include "start/registry_change.h"
#include "ui/name_entry.h"
#include "ui/panels.h"

namespace {
constexpr std::uint8_t kNoticeFlags = message_flag::kSaveUnder | message_flag::kOuterFrame |
                                      message_flag::kInnerFrame | message_flag::kWaitForKey;

using NoticeText = ShortString<30>;
// What each refusal or failure says, in the order of RegistryChange.
constexpr std::array<NoticeText, 15> kNotices = {
    ""_cp,
    "Введите имя игрока"_cp,
    "Игрок с таким именем уже есть"_cp,
    "Список игроков полон"_cp,
    "Список игроков изменился"_cp,
    ""_cp,  // in the box of a step that meets it
    "Не удалось убрать каталог"_cp,
    "Pl.dat длиннее 4096 игроков"_cp,
    ""_cp,  // in the box of a step that meets it
    "Список игроков занят"_cp,
    "Диск полон"_cp,
    "Диск защищен от записи"_cp,
    ".macrogame-journal поврежден"_cp,
    ""_cp,  // play mode's own box, which names the entry
    "Ошибка записи Pl.dat"_cp,
};

static_assert(kNotices.size() == static_cast<std::size_t>(RegistryChange::kFailed) + 1);

// The refusals a step of play mode makes too, in its words and its box.
std::optional<StepStatus> StepRefusal(RegistryChange result) {
  switch (result) {
    case RegistryChange::kPlayerBusy: return StepStatus::kPlayerBusy;
    case RegistryChange::kDirectoryLinked: return StepStatus::kDirectoryLinked;
    case RegistryChange::kEntryInTheWay: return StepStatus::kEntryInTheWay;
    default: return std::nullopt;
  }
}

// mend: a player another program plays was refused in other words when
// removed than when entered.
void ShowNotice(RegistryChange result) {
  if (const std::optional<StepStatus> refusal = StepRefusal(result)) return ShowStepFailure(*refusal);
  ShowMessage(kNoticeFlags, kStandardFrameColour, kStandardMessageRect, kStandardMessageStyle,
              LineAddress(kNotices[static_cast<std::size_t>(result)]));
}

// The rows of the list as the registry now holds it, the row inside them.
int ListedRows(std::uint8_t& row) {
  const int rows = static_cast<int>(std::clamp<std::size_t>(registry.records, 1, kMaxPlayers));
  row = static_cast<std::uint8_t>(std::min<int>(row, rows));
  return rows;
}

// A list cell's look, highlighted or not, as the list menu draws it.
PanelStyle CellStyle(const MenuStyle& s, bool current) {
  return {.fill = current ? s.currentFill : s.otherFill,
          .textColour = current ? s.currentText : s.otherText,
          .shadowWidth = 0,
          .shadowColour = 0,
          .font = s.font,
          .charSize = s.charSize,
          .textLeft = s.textLeft,
          .marginTop = static_cast<std::uint8_t>(s.textTop - 1),
          .marginBottom = kSpreadEvenly,
          .lineCount = 1,
          .lineStride = 0};
}

Rect RowCell(const PlayerListLook& look, int row) { return CellRect(static_cast<std::uint8_t>(row), 1, 1, look.grid); }

// The entry in list row `at`, drawn as the highlighted cell, until a name
// is taken or the entry is left; only a name refused is typed again.
void EnterUntilTaken(const PlayerListLook& look, int at, NameText name, RegistryChange (*take)(std::size_t, std::string_view)) {
  const PanelStyle entry = CellStyle(look.style, true);
  const Rect cell = RowCell(look, at);
  while (EnterName(cell, entry, name)) {
    const RegistryChange result = take(static_cast<std::size_t>(at - 1), name.view());
    if (result == RegistryChange::kDone) return;
    ShowNotice(result);
    if (result != RegistryChange::kBlankName && result != RegistryChange::kNameTaken) return;
  }
}
}  // namespace

int InsertPlayer(const PlayerListLook& look, std::uint8_t& row) {
  if (registry.records >= kMaxPlayers) {
    ShowNotice(RegistryChange::kListFull);
    return ListedRows(row);
  }
  const std::size_t before = registry.records;
  // The entry is the only highlighted cell.
  if (before > 0)
    DrawPanel(RowCell(look, row), CellStyle(look.style, false), SolidPattern, LineAddress(registry.players[row - 1u].name));
  EnterUntilTaken(look, static_cast<int>(before) + 1, {},
                  [](std::size_t, std::string_view name) { return AddPlayer(name); });
  if (registry.records > before) row = static_cast<std::uint8_t>(registry.records);
  return ListedRows(row);
}

int RenameListedPlayer(const PlayerListLook& look, std::uint8_t& row) {
  // The entry starts from what it accepts of the name, which is all it writes.
  if (registry.records > 0) EnterUntilTaken(look, row, TidyName(registry.players[row - 1u].name.view()), RenamePlayer);
  return ListedRows(row);
}

int RemoveListedPlayer(std::uint8_t& row) {
  if (const RegistryChange result = RemovePlayer(row - 1u); result != RegistryChange::kDone) ShowNotice(result);
  return ListedRows(row);
}

/*
 * Asks the play-mode questions of the main menu and carries out the confirmed step. A yes to
 * ending the month or resigning leads through Step, which has the step played and then either
 * shows the cycle's outcome or loads the new month. monthsPolicy keeps the instruments as loaded,
 * and LeaveAsked compares them with the game state's present ones, so it must be refreshed after
 * every load.
 */
#include "shell/play_menu.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/game_state.h"
#include "platform/cp866.h"
#include "play/play_messages.h"
#include "play/play_session.h"
#include "start/game_files.h"
#include "start/player_modes.h"
#include "ui/panels.h"

namespace {
// As the title screen's quit question.
constexpr Rect kQuestionRect = {185, 140, 455, 190};
constexpr PanelStyle kQuestionStyle = {.fill = 7,
                                      .textColour = 0,
                                      .shadowWidth = 9,
                                      .shadowColour = 0,
                                      .font = 0,
                                      .charSize = 1,
                                      .textLeft = 0,
                                      .marginTop = 10,
                                      .marginBottom = 35,
                                      .lineCount = 1,
                                      .lineStride = 27};
constexpr std::uint8_t kQuestionButtons[4] = {12, 15, 8, 7};
// The three questions fill the 26 characters exactly; a longer one needs a wider type here and in
// Confirmed.
constexpr ShortString<26> kEndMonthQuestion = "ВЫ ХОТИТЕ ЗАКОНЧИТЬ МЕСЯЦ?"_cp;
constexpr ShortString<26> kResignQuestion = "ВЫ ХОТИТЕ УЙТИ В ОТСТАВКУ?"_cp;
constexpr ShortString<26> kLeaveQuestion = "ИЗМЕНЕНИЯ ПРОПАДУТ. ВЫЙТИ?"_cp;

using Instruments = std::array<double, kInstrumentElements.size()>;
Instruments monthsPolicy{};

Instruments InstrumentsShown() {
  Instruments policy{};
  for (std::size_t i = 0; i < policy.size(); ++i)
    policy[i] = gameState.phase[static_cast<std::size_t>(kInstrumentElements[i])];
  return policy;
}

// The editors store the discount rate as a year's over twelve, so a rate
// they only showed may differ from the file's in its last bits.
bool SameInstrument(double a, double b) { return std::abs(a - b) <= 1e-12 * std::max(std::abs(a), std::abs(b)); }

bool Confirmed(const ShortString<26>& question) {
  return AskConfirm(kQuestionRect, kQuestionStyle, kQuestionButtons, LineAddress(question)) == confirm_result::kYes;
}

PlayChoice Step(StepKind kind) {
  const StepResult result = PlayStep(kind);
  // Nothing has been reloaded yet, so on a failed step the game state here still holds the
  // player's instruments.
  if (!StepInPlace(result.status)) return PlayChoice::kNothing;
  if (result.ended) {
    ShowCycleOutcome(*result.ended);
    return PlayChoice::kCycleOver;
  }
  // The game state again as at the game's start, from the files just written.
  OpenHistory(false);
  LoadGame(playSession.slot.record);
  // Has to follow LoadGame, since it copies from the game state; taken earlier, it would keep the
  // old month's instruments and LeaveAsked would compare with those.
  RememberMonthsPolicy();
  return PlayChoice::kNewMonth;
}
}  // namespace

PlayChoice EndMonthAsked() { return Confirmed(kEndMonthQuestion) ? Step(StepKind::kEndMonth) : PlayChoice::kNothing; }

PlayChoice ResignAsked() { return Confirmed(kResignQuestion) ? Step(StepKind::kResign) : PlayChoice::kNothing; }

void RememberMonthsPolicy() { monthsPolicy = InstrumentsShown(); }

bool LeaveAsked() {
  const Instruments shown = InstrumentsShown();
  // The tolerance is relative: 120 may be off by 1.2e-10, two zeros are equal, and a change from 0
  // to another value counts as a change.
  const bool changed = !std::equal(shown.begin(), shown.end(), monthsPolicy.begin(), SameInstrument);
  return !changed || Confirmed(kLeaveQuestion);
}

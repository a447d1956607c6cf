// Every key-hint line of the system, as constant data.
#pragma once

#include "ui/key_hints.h"

// Only the first positions.count entries are used. The rest are zero, and a zero pair reads as
// kChoose with kEnter, so count must match the number of pairs and x values listed.
struct HintSet {
  HintPositions positions;
  HintPairs pairs;
  std::uint8_t barColour = 8;
  std::uint8_t keyColour = 10;
  std::uint8_t actionColour = 7;
};

// Draws the bar through the longer overload, then passes OfferKeys the combined flags of the
// hinted keys. Drawing a set therefore also decides which extra keys are offered; kEnter and kEsc
// add no flag.
void DrawKeyHints(const HintSet& set);

namespace hint_sets {
using namespace hint_key;
using namespace hint_action;

// A pair holds the action first and the key second, the reverse of their order on screen.
inline constexpr HintSet kMainMenu = {.positions = {.count = 1, .x = {295}},
                                      .pairs = {{{kChoose, kEnter}}}};
inline constexpr HintSet kReasons = {.positions = {.count = 1, .x = {295}}, .pairs = {{{kExit, kEsc}}}};
// Five hints fill kMaxHints; a sixth would need larger arrays.
inline constexpr HintSet kPlayerList = {.positions = {.count = 5, .x = {5, 135, 280, 455, 565}},
                                        .pairs = {{{kInsert, kIns},
                                                   {kDelete, kDel},
                                                   {kEditor, kSpace},
                                                   {kChoose, kEnter},
                                                   {kExit, kEsc}}}};
inline constexpr HintSet kModeMenu = {.positions = {.count = 2, .x = {100, 450}},
                                      .pairs = {{{kChoose, kEnter}, {kExit, kEsc}}}};
inline constexpr HintSet kHistory = {.positions = {.count = 1, .x = {280}},
                                     .pairs = {{{kExit, kEsc}}}};
inline constexpr HintSet kPolicyGrid = {.positions = {.count = 2, .x = {150, 400}},
                                        .pairs = {{{kEditor, kSpace}, {kExit, kEsc}}}};
// Here Esc clears and Enter ends, as EditNumber treats them. The kBackspace hint is what offers
// the kNumber keys, since EditNumber offers none itself.
inline constexpr HintSet kNumberField = {.positions = {.count = 3, .x = {100, 310, 450}},
                                         .pairs = {{{kDelete, kBackspace}, {kClear, kEsc}, {kEnd, kEnter}}}};
inline constexpr HintSet kReportList = {.positions = {.count = 2, .x = {120, 430}},
                                        .pairs = {{{kChoose, kEnter}, {kExit, kEsc}}}};
inline constexpr HintSet kReportPage = {.positions = {.count = 2, .x = {100, 450}},
                                        .pairs = {{{kView, kPages}, {kExit, kEsc}}},
                                        .barColour = 1,
                                        .keyColour = 14,
                                        .actionColour = 11};
inline constexpr HintSet kGraphChoice = {.positions = {.count = 3, .x = {100, 270, 450}},
                                         .pairs = {{{kChoose, kEnter}, {kView, kF9}, {kExit, kEsc}}}};
}  // namespace hint_sets

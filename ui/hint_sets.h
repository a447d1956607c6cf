// Every key-hint line of the system, as constant data.
#pragma once

#include "ui/key_hints.h"

struct HintSet {
  HintPositions positions;
  HintPairs pairs;
  std::uint8_t barColour = 8;
  std::uint8_t keyColour = 10;
  std::uint8_t actionColour = 7;
};

void DrawKeyHints(const HintSet& set);

namespace hint_sets {
using namespace hint_key;
using namespace hint_action;

inline constexpr HintSet kMainMenu = {{1, {295}}, {{{kChoose, kEnter}}}};
inline constexpr HintSet kPlayerList = {
    {5, {5, 135, 280, 455, 565}},
    {{{kInsert, kIns}, {kDelete, kDel}, {kEditor, kSpace}, {kChoose, kEnter}, {kExit, kEsc}}}};
inline constexpr HintSet kModeMenu = {{2, {100, 450}}, {{{kChoose, kEnter}, {kExit, kEsc}}}};
inline constexpr HintSet kHistory = {{1, {280}}, {{{kExit, kEsc}}}};
inline constexpr HintSet kPolicyGrid = {{2, {150, 400}}, {{{kEditor, kSpace}, {kExit, kEsc}}}};
inline constexpr HintSet kNumberField = {{3, {100, 310, 450}},
                                         {{{kDelete, kBackspace}, {kClear, kEsc}, {kEnd, kEnter}}}};
inline constexpr HintSet kReportList = {{2, {120, 430}}, {{{kChoose, kEnter}, {kExit, kEsc}}}};
inline constexpr HintSet kReportPage = {{2, {100, 450}}, {{{kView, kPages}, {kExit, kEsc}}}, 1, 14, 11};
inline constexpr HintSet kGraphChoice = {{3, {100, 270, 450}},
                                         {{{kChoose, kEnter}, {kView, kF9}, {kExit, kEsc}}}};
}  // namespace hint_sets

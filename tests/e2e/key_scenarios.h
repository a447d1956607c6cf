// The key scripts the program is typed at end to end, in the window and in
// the web page: each ends on another screen. A word is a key of the
// screenshot tool's key scripts; "Down=KP_Down" types the word's key
// through another X key (here the keypad's, with NumLock off).
#pragma once

struct Scenario {
  const char* name;
  const char* keys;
};

// From the player list: the first player's saved game opens the main menu.
#define TO_MAIN_MENU "Enter Down Down Enter"

inline constexpr Scenario kScenarios[] = {
    {"PlayerList", ""},
    {"QuitQuestion", "Esc"},
    {"History", "Enter Down Enter"},
    {"NewCycle", "Down Enter Enter Right"},
    {"MainMenu", TO_MAIN_MENU " Right Left"},
    {"FiscalPolicy", TO_MAIN_MENU " Up Enter Down Down"},
    {"MonetaryPolicy", TO_MAIN_MENU " Up Enter Esc Left Enter Down"},
    {"NationalAccounts", TO_MAIN_MENU " Up=KP_Up Up Enter Down=KP_Down Enter PgDn=KP_Next"},
    {"DecisionHistory", TO_MAIN_MENU " Up Up Left=KP_Left Enter"},
    {"GraphChoice", TO_MAIN_MENU " Left Enter Down"},
    {"Charts", TO_MAIN_MENU " Left Enter Enter Down=KP_Down Enter F9"},
    {"ChartsOfFour", TO_MAIN_MENU " Left Enter Enter Down Enter Right Enter Down Enter F9"},
};

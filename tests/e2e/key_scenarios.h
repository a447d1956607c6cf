// The key scripts the program is typed at end to end, in the window and in
// the web page: the front end's scenarios each end on another screen; the
// players' two runs in play mode each end the program with their last key. A word is a key of the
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

// The demo world lists Иванов Сергей, Петрова Анна, Кузнецов Олег,
// Смирнова Елена and Волков Дмитрий. A new President below them, typed with
// a capital and renamed over the old name's last letters, starts his first
// cycle in the calm economy, ends its first month (item 7, "Да") and
// leaves (item 9).
inline constexpr const char* kPlayersFirstRun =
    "Ins Б о й к о Enter Space Backspace Backspace ч е н к о Enter "
    "Enter Enter Enter  Enter Enter  Right Right Enter";
// Петрова removed after "Да"; Бойченко, now fifth, continues his saved game
// and leaves.
inline constexpr const char* kPlayersSecondRun = "Down Del Enter  Down Down Down Enter Down Down Enter  Right Right Enter";

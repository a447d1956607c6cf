// The rules of a player's name: what it is once tidied, and when two names
// are the same.
#pragma once

#include <string_view>

#include "ui/name_entry.h"

// The name as the entry accepts it: its name characters only
// (IsNameCharacter), without blanks before and after them, at most 20.
NameText TidyName(std::string_view typed);

// Whether two names are the same, whatever the letter case of their Latin
// and Cyrillic letters.
bool SameName(std::string_view a, std::string_view b);

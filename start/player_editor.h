// Ins, Space and Del on the title screen's player list, in play mode: a new
// player named in the cell below the list, the highlighted one renamed in
// his cell, or removed. Every refusal and failure is told in a message box
// that waits for a key; the list is then as the registry holds it.
#pragma once

#include <cstdint>

#include "ui/list_menu.h"

// The list's look, for the name entry in its cells.
struct PlayerListLook {
  const GridCoords& grid;
  const MenuStyle& style;
};

// Each returns the rows of the list afterwards; row is the list row, which
// moves to a new player and stays inside the list.
int InsertPlayer(const PlayerListLook& look, std::uint8_t& row);
int RenameListedPlayer(const PlayerListLook& look, std::uint8_t& row);
// After the player said yes to the question.
int RemoveListedPlayer(std::uint8_t& row);

// Key scripts of the screenshot tool: the keys to type into the program and
// the moments to save the screen, written as one line of words.
//
// Words are separated by blanks. A key name (any letter case): Enter Esc
// Space Backspace Tab Up Down Left Right PgUp PgDn Home End Ins Del F1..F12.
// A single character types its code page 866 code ("a", "Я"); a quoted
// text ('x', "12.5", 'Иван Петров') types each of its characters, blanks
// included. "tap:X,Y" taps the screen's pixel (X, Y), as a touch or a click
// on it would (play mode takes it). "shot" saves the screen
// as it is when the program next waits for a key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

class HeadlessBackend;

struct KeyScript {
  // Each key as the keyboard delivers it: {code}, or {0, scan code}.
  // A tap is {0, scan::kTap}, its pixel in taps under its index in keys.
  std::vector<std::vector<std::uint8_t>> keys;
  std::map<std::size_t, Point> taps;
  // For each shot in order, how many keys are typed before it is taken.
  std::vector<std::size_t> shots;
};

// Throws std::invalid_argument naming the first word it cannot read.
KeyScript ParseKeyScript(std::string_view text);

// Hands every key of the script to the backend, in order.
void LoadKeyScript(const KeyScript& script, HeadlessBackend& backend);

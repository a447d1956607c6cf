// Main-menu items 7 ("end the month"), 8 ("resign") and 9 ("leave") in
// play mode.
#pragma once

enum class PlayChoice {
  kNothing,    // not confirmed, or nothing written: the menu as it was
  kNewMonth,   // the next month is loaded: the menu repaints everything
  kCycleOver,  // the cycle's outcome was shown: back to the title screen
};

PlayChoice EndMonthAsked();
PlayChoice ResignAsked();

// The instruments of the month as it was loaded, to tell later whether the
// policy editors changed them.
void RememberMonthsPolicy();
// Item 9 in play mode: instruments changed since the month was loaded are
// taken only by a month's end, so leaving with them asks first. True to
// leave.
bool LeaveAsked();

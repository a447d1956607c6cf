// Main-menu items 7 ("end the month") and 8 ("resign") in play mode.
#pragma once

enum class PlayChoice {
  kNothing,    // not confirmed, or nothing written: the menu as it was
  kNewMonth,   // the next month is loaded: the menu repaints everything
  kCycleOver,  // the cycle's outcome was shown: back to the title screen
};

PlayChoice EndMonthAsked();
PlayChoice ResignAsked();

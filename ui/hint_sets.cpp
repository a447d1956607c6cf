/*
 * Unpacks a hint set into the arguments of the drawing routine.
 */
#include "ui/hint_sets.h"

void DrawKeyHints(const HintSet& set) {
  DrawKeyHints(set.positions, set.pairs, set.barColour, set.keyColour, set.actionColour);
}

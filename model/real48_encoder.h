// The six-byte real as the economic model writes it: the tools make data
// files with it; the program itself only reads them.
#pragma once

#include "data/real48.h"

// The nearest Real48 (halves away from zero); magnitudes below the smallest
// become 0, above the largest the largest.
Real48 EncodeReal48(double value);

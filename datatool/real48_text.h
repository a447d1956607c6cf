// Numbers of the data files written as the six-byte reals they are: the
// shortest decimal that reads back to the same six-byte real, so that the
// 0.9 a file holds as 0.89999999999963620 is written "0.9".
#pragma once

#include <string>

// The six-byte real nearest to value (its 40-bit significand rounded half
// to even); value itself when it is one.
double NearestReal48(double value);

// The double of the fewest significant digits whose nearest six-byte real
// is value's (value a six-byte real): 0.9 for 0.89999999999963620. With a
// scale, value is a six-byte real that was multiplied by it: the digits are
// the fewest that, divided by scale, give the same six-byte real as value
// does (30 for the 30.00000000003 that a rate of 0.3 shows as in percent).
double ShortestReal48(double value, double scale = 1);

// ShortestReal48 as text, "." as the decimal point: "0.9", "-2.5", "1e+38".
std::string Real48Text(double value, double scale = 1);

// exp, log and pow that give the same bits on every machine the game runs
// on. The window's C library and the page's round the last bit of these
// differently now and then, and a month the page computes must be the one
// the program computes natively, to the byte of every file. They use only
// + - * /, floor, frexp and ldexp, which IEEE 754 defines to the bit, and
// are within a few units in the last place of the exact value.
#pragma once

double PortableExp(double x);
double PortableLog(double x);
// base ≥ 0; a negative base gives NaN, as std::pow does for an exponent
// that is not a whole number (the model never raises one).
double PortablePow(double base, double exponent);

#pragma once
// Number text: how every value the engine keeps between two steps is written and read back.
//
// A number text has 15 significant digits at most and one of these forms (the separator is always "."):
//   "0"; fixed "-123.45", "0.0001"; scientific "1.5E-7", "-1E20" (no "+", no leading exponent zeros).
// Fixed notation covers 0.0001 up to values that round to fewer than 16 integer digits.

#include <string>
#include <string_view>

#include "engine/extended.h"

namespace tarvelo {

// The value rounded to 18 significant digits (ties to even), then to 15 by the 16th digit alone
// (5 or more rounds away from zero), trailing zeros dropped. Zero of either sign is "0".
// The 18 digits are exact: rounded once from the exact binary value, so a 16th-to-18th digit group
// next to 500 falls on the side where the value lies. The arithmetic never produces infinities or
// NaNs, but should one arrive it is written "INF", "-INF" or "NAN".
std::string FormatNumber(Extended value);

// Reads [blanks][sign][digits][.digits][(E|e)[sign]digits][blanks] with at least one character in
// the integer and fraction parts together ("." alone is 0, "5." is 5, ".5" is 0.5, "1e" is 1).
// Exponent digits are read while the exponent so far is below 500; a leftover digit is invalid.
// The digits are read as one integer in extended arithmetic (ten times the value plus the digit,
// each step rounded once it passes 2^64); that integer times the power of ten is then rounded once,
// exactly (ties to even), down to denormals and zero; "-0" is a negative zero. A text that is not a
// number, or whose digit integer or value leaves the extended range (so also "1" followed by 5000
// zeros), throws ConversionFault; no other fault is raised while reading. Linear in the length of
// the text.
Extended ParseNumber(std::string_view text);

// As ParseNumber, but returns false (and leaves value alone) for a text that is not a number, and
// also for a number beyond the double range. On success value is the number rounded to a double.
bool TryParseNumber(std::string_view text, double& value);

}  // namespace tarvelo

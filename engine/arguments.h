#pragma once
// Reading the argument text of a built-in function: the arguments of one call as number texts
// joined by "," ("1,2.5,-3"), as the evaluator's "," operator builds it. Blanks in it are ignored.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/extended.h"

namespace tarvelo {

// Reads the field of text that starts at pos (up to the next "," or the end), blanks removed, into
// field. Returns the position just past its ",", or npos when the field ran to the end of the text.
// The one comma scanner behind GetArgument and ParseArguments.
std::size_t ReadField(std::string_view text, std::size_t pos, std::string& field);

// The n-th comma-separated field (from 1) of text with blanks removed, or the empty text when n < 1,
// the text has fewer fields, or the field is empty. Costs only the part of text up to that field.
std::string GetArgument(std::string_view text, int n);

// The argument count of an argument text: its commas plus 1, empty fields included.
int CountArguments(std::string_view text);

// Fills values[0..lastIndex] from the fields of text in order, each rounded to a double, stopping at
// the first empty field. Returns false at the first field that is not a number (earlier elements
// keep what was stored). One pass over the text. A number beyond the double range is not a failed
// conversion: storing it is an OverflowFault, which propagates.
bool ParseArguments(std::string_view text, std::vector<double>& values, int lastIndex);

// What the list and finance functions start with: one double per argument (CountArguments), filled
// by ParseArguments, whose result is not consulted: a field that is empty or does not convert leaves
// it and the rest at 0.
std::vector<double> ReadArguments(std::string_view text);

// A value is integral when its fraction part is exactly 0.
bool IsIntegral(Extended value);

}  // namespace tarvelo

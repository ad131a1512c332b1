#pragma once
// The table of the 42 built-in functions and the lookups on it.

#include <string>
#include <string_view>
#include <vector>

namespace tarvelo {

// The entries "name(count)", in order, split once from the built-in comma text with blanks trimmed.
// A count of 0 means any number of arguments (one at least). Constant for the whole run.
const std::vector<std::string>& FunctionTable();

// True when the table has an entry of exactly this name (case-sensitive: "logN", not "logn").
bool IsKnownFunction(std::string_view name);

// The declared argument count of the named entry (0: any number), or -1 for an unknown name.
int FunctionArity(std::string_view name);

// The n-th comma-separated field (from 1) of text with blanks removed, or the empty text when n < 1,
// the text has fewer fields, or the field is empty. Costs only the part of text up to that field.
std::string GetArgument(std::string_view text, int n);

}  // namespace tarvelo

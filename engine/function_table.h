#pragma once
// The built-in functions: one constant table of name, declared argument count and handler, from
// which the function table text, the lookups and the dispatch (ApplyFunction) all come.
//
// Adding a function: a row in kFunctions (function_table.cpp), its handler, its tests.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/error_state.h"
#include "engine/extended.h"

namespace tarvelo {

// Applies one built-in function, with ApplyFunction's arguments (functions.h): x the first argument,
// argumentText the whole argument list, result the slot (0 on entry), errors for its messages.
using FunctionHandler = void(Extended x, std::string_view argumentText, double& result, ErrorState& errors);

struct BuiltinFunction {
  std::string_view name;  // as an expression spells it; compared exactly, case included ("logN")
  int arity;              // the declared argument count; 0: any number, one at least
  bool blankBefore;       // the table text has a blank before this entry, which the split trims
  FunctionHandler* handler;
};

// What every entry keeps to, checked when the table is compiled: the validator holds a candidate name
// in kLongestFunctionName bytes and a call's declared count in a byte.
inline constexpr std::size_t kLongestFunctionName = 16;
inline constexpr int kLargestArity = 254;

// The built-in functions, in table order.
std::span<const BuiltinFunction> BuiltinFunctions();

// The entry of exactly this name (case-sensitive), or nullptr.
const BuiltinFunction* FindFunction(std::string_view name);
// The entry whose name equals this one once ASCII letters are lower-cased in both ("LOGN" finds
// "logN"), as ApplyFunction compares, or nullptr.
const BuiltinFunction* FindFunctionIgnoringCase(std::string_view name);

// The built-in comma text, "name(count)" each, with a blank before four of the items.
const std::string& FunctionTableText();

// The entries "name(count)", in order, split once from the comma text with blanks trimmed.
// A count of 0 means any number of arguments (one at least). Constant for the whole run.
const std::vector<std::string>& FunctionTable();

// True when the table has an entry of exactly this name (case-sensitive: "logN", not "logn").
bool IsKnownFunction(std::string_view name);

// The declared argument count of the named entry (0: any number), or -1 for an unknown name.
int FunctionArity(std::string_view name);

}  // namespace tarvelo

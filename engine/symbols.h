#pragma once
// The symbol table: the constants pi, PI, e, E and the symbols of one calculation's "@@" clause.
//
// Two parallel arrays in order of first insertion, plus an index from name to place so that adding,
// overwriting and looking up cost the same whatever the table's size. Names are case-sensitive.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/name_hash.h"

namespace tarvelo {

// A name is a letter ("A"-"Z", "a"-"z") followed by letters, digits and "_".
bool IsValidSymbolName(std::string_view name);

class SymbolTable {
 public:
  // Empties the table, then adds pi, PI, e and E in that order, valued at the doubles nearest to
  // pi and to Euler's number.
  void ResetSymbols();

  // Pairs names[k] with values[k] for k below the shorter length and adds or overwrites each pair
  // in order. Returns the number of pairs, or 0 (storing nothing) when any name breaks the rule,
  // including a name that has no value beside it.
  int SetSymbols(const std::vector<std::string>& names, const std::vector<double>& values);

  // Reads a clause "a=1,b=2": segments cut at ","; a segment with exactly one "=", a valid name and
  // a value that TryParseNumber accepts is added or overwritten; anything else is skipped silently
  // (a value beyond the double range included). A clause shorter than 3 characters defines nothing.
  // Returns the number of definitions taken, repeats of one name counted each time.
  int DefineSymbols(std::string_view clause);

  // Replaces every whole-word occurrence of a symbol name by FormatNumber of its value. A word is a
  // maximal run of "0"-"9", "A"-"Z", "a"-"z", "_"; every other byte is a boundary. One pass over the
  // text, each word looked up once. The result is the same as replacing entry by entry in table
  // order, because an inserted number text never forms a word that a name could match.
  void SubstituteSymbols(std::string& text) const;

  // Entries in order of first insertion; overwriting keeps an entry's place.
  const std::vector<std::string>& SymbolNames() const { return names_; }
  const std::vector<double>& SymbolValues() const { return values_; }

 private:
  void AddOrOverwrite(std::string_view name, double value);

  std::vector<std::string> names_;
  std::vector<double> values_;
  NameMap<std::size_t> index_;  // name -> place
};

}  // namespace tarvelo

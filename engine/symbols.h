#pragma once
// The symbol table: the constants pi, PI, e, E and the symbols of one calculation's "@@" clause.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarvelo {

// A name is a letter followed by letters, digits and "_".
bool IsValidSymbolName(std::string_view name);

class SymbolTable {
 public:
  // Empties the table, then adds pi, PI, e and E in that order.
  void ResetSymbols();

  // Pairs names[k] with values[k] for k below the shorter length and adds or overwrites each pair
  // in order. Returns the number of pairs, or 0 (storing nothing) when any name breaks the rule.
  int SetSymbols(const std::vector<std::string>& names, const std::vector<double>& values);

  // Reads a clause "a=1,b=2": segments cut at ","; a segment with exactly one "=", a valid name and
  // a value that TryParseNumber accepts is added or overwritten; anything else is skipped silently.
  // A clause shorter than 3 characters defines nothing. Returns the number of definitions taken.
  int DefineSymbols(std::string_view clause);

  // Replaces every whole-word occurrence of a symbol name by FormatNumber of its value. A word is a
  // maximal run of "0"-"9", "A"-"Z", "a"-"z", "_"; every other byte is a boundary. One pass over the
  // text, each word looked up once.
  void SubstituteSymbols(std::string& text) const;

  // Entries in order of first insertion; overwriting keeps an entry's place.
  const std::vector<std::string>& SymbolNames() const { return names_; }
  const std::vector<double>& SymbolValues() const { return values_; }

 private:
  void AddOrOverwrite(std::string_view name, double value);

  std::vector<std::string> names_;
  std::vector<double> values_;
  std::unordered_map<std::string, std::size_t> index_;  // name -> its place in names_
};

}  // namespace tarvelo

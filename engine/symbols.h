#pragma once
// The symbol table: the constants pi, PI, e, E and the symbols of one calculation's "@@" clause.
//
// Entries in order of first insertion, plus an index from name to place so that adding, overwriting
// and looking up cost the same whatever the table's size. Names are case-sensitive. All names live
// in one text and the index is a table of places, so a clause of many definitions costs a few bytes
// per definition beyond its own text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/characters.h"

namespace tarvelo {

// A name is a letter ("A"-"Z", "a"-"z") followed by letters, digits and "_".
bool IsValidSymbolName(std::string_view name);

class SymbolTable {
 public:
  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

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
  // (SubstitutedText gives the same text without building it.)
  void SubstituteSymbols(std::string& text) const;

  // The place of the symbol named word, or kNotFound.
  std::size_t Find(std::string_view word) const;

  // Entries in order of first insertion; overwriting keeps an entry's place.
  std::size_t Count() const { return values_.size(); }
  std::string_view Name(std::size_t place) const;
  std::vector<std::string> SymbolNames() const;  // a copy of every name
  const std::vector<double>& SymbolValues() const { return values_; }

 private:
  void AddOrOverwrite(std::string_view name, double value);
  std::size_t SlotOf(std::string_view name) const;  // the name's slot, or the empty one it would take
  void Rehash(std::size_t slotCount);

  std::string nameText_;                 // every name, one after the other
  std::vector<std::uint32_t> nameEnds_;  // where each place's name ends in nameText_
  std::vector<double> values_;
  std::vector<std::uint32_t> slots_;  // open addressing on the name's hash: place + 1, 0 when free
  std::size_t longestName_ = 0;
};

// The text that SubstituteSymbols would make, walked piece by piece without being built: runs of the
// original text and the number texts of the symbols found in it, each looked up as the walk reaches
// it. A huge text full of symbols («e+e+...») would grow eight times over if it were built. The walk
// can be repeated; number texts are written once and kept for the next walk.
class SubstitutedText {
 public:
  // Both must outlive this object and stay unchanged.
  SubstitutedText(const SymbolTable& table, std::string_view text) : table_(table), text_(text) {}

  // Calls visit(piece) with each nonempty piece in order, while it returns true. Returns false when
  // visit stopped the walk.
  template <class Visit>
  bool ForEachPiece(Visit&& visit) const;

 private:
  std::string_view NumberText(std::size_t place) const;

  const SymbolTable& table_;
  std::string_view text_;
  mutable std::vector<std::uint32_t> numberStarts_;  // by place: 1 + where its number text starts, or 0
  mutable std::string numberTexts_;                  // number texts, each closed by "\0"
};

template <class Visit>
bool SubstitutedText::ForEachPiece(Visit&& visit) const {
  const std::size_t size = text_.size();
  std::size_t copied = 0;  // text_[0, copied) has been visited
  std::size_t i = 0;
  while (i < size) {
    if (!IsNameCharacter(text_[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < size && IsNameCharacter(text_[i])) ++i;
    // A name starts with a letter, so words that start with a digit or "_" are never looked up.
    if (!IsLetter(text_[start])) continue;
    const std::size_t place = table_.Find(text_.substr(start, i - start));
    if (place == SymbolTable::kNotFound) continue;
    if (start > copied && !visit(text_.substr(copied, start - copied))) return false;
    if (!visit(NumberText(place))) return false;
    copied = i;
  }
  if (copied < size && !visit(text_.substr(copied))) return false;
  return true;
}

}  // namespace tarvelo

#include "engine/symbols.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "engine/number_text.h"
#include "engine/reused_buffer.h"

namespace tarvelo {

namespace {

constexpr int kMaxCount = std::numeric_limits<int>::max();
// Places and offsets are kept in 32 bits: a table beyond that is beyond any memory it could live in.
constexpr std::size_t kMaxOffset = std::numeric_limits<std::uint32_t>::max();

std::size_t Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }

// The name and value text of a segment "name=value", when the segment has exactly one "=".
bool SplitDefinition(std::string_view segment, std::string_view& name, std::string_view& value) {
  const std::size_t equals = segment.find('=');
  if (equals == std::string_view::npos || segment.find('=', equals + 1) != std::string_view::npos) return false;
  name = segment.substr(0, equals);
  value = segment.substr(equals + 1);
  return true;
}

// Calls take(segment) for each segment of a clause cut at ",".
template <class Take>
void ForEachSegment(std::string_view clause, Take&& take) {
  std::size_t start = 0;
  while (start <= clause.size()) {
    std::size_t end = clause.find(',', start);
    if (end == std::string_view::npos) end = clause.size();
    take(clause.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

bool IsValidSymbolName(std::string_view name) {
  if (name.empty() || !IsLetter(name.front())) return false;
  return std::all_of(name.begin(), name.end(), IsNameCharacter);
}

void SymbolTable::ResetSymbols() {
  // Most calculations define nothing, and a table that holds just the constants is already reset:
  // skipping the refill keeps a run of a million one-line requests from rebuilding the index each time.
  if (nameText_ == "piPIeE" && values_.size() == 4 && values_[0] == std::numbers::pi &&
      values_[1] == std::numbers::pi && values_[2] == std::numbers::e && values_[3] == std::numbers::e) {
    return;
  }
  // A table that a huge clause grew gives its memory back rather than keeping it for good.
  Reused(nameText_);
  Reused(nameEnds_);
  Reused(values_);
  Reused(slots_);
  longestName_ = 0;
  SetSymbols({"pi", "PI", "e", "E"}, {std::numbers::pi, std::numbers::pi, std::numbers::e, std::numbers::e});
}

int SymbolTable::SetSymbols(const std::vector<std::string>& names, const std::vector<double>& values) {
  if (!std::all_of(names.begin(), names.end(), [](const std::string& n) { return IsValidSymbolName(n); })) {
    return 0;
  }
  const std::size_t n = std::min(names.size(), values.size());
  for (std::size_t k = 0; k < n; ++k) AddOrOverwrite(names[k], values[k]);
  return static_cast<int>(std::min<std::size_t>(n, static_cast<std::size_t>(kMaxCount)));
}

int SymbolTable::DefineSymbols(std::string_view clause) {
  if (clause.size() < 3) return 0;
  // Room for every segment that could define a new name, so that the table does not double its
  // arrays (and hold twice what it needs) while a long clause fills it.
  std::size_t possible = 0;
  std::size_t possibleNameBytes = 0;
  ForEachSegment(clause, [&](std::string_view segment) {
    std::string_view name, value;
    if (SplitDefinition(segment, name, value) && !value.empty() && IsValidSymbolName(name)) {
      ++possible;
      possibleNameBytes += name.size();
    }
  });
  if (possible == 0) return 0;
  nameText_.reserve(nameText_.size() + possibleNameBytes);
  nameEnds_.reserve(nameEnds_.size() + possible);
  values_.reserve(values_.size() + possible);
  Rehash(values_.size() + possible);

  int count = 0;
  ForEachSegment(clause, [&](std::string_view segment) {
    std::string_view name, valueText;
    double value = 0;
    if (SplitDefinition(segment, name, valueText) && IsValidSymbolName(name) && TryParseNumber(valueText, value)) {
      AddOrOverwrite(name, value);
      if (count < kMaxCount) ++count;
    }
  });
  return count;
}

void SymbolTable::SubstituteSymbols(std::string& text) const {
  const SubstitutedText substituted(*this, text);
  std::string result;
  bool replaced = false;
  substituted.ForEachPiece([&](std::string_view piece) {
    const bool inText = piece.data() >= text.data() && piece.data() < text.data() + text.size();
    replaced |= !inText;
    result.append(piece);
    return true;
  });
  if (replaced) text = std::move(result);
}

std::size_t SymbolTable::SlotOf(std::string_view name) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = Hash(name) & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t entry = slots_[slot];
    if (entry == 0 || Name(entry - 1) == name) return slot;
  }
}

void SymbolTable::Rehash(std::size_t count) {
  // At most seven slots in ten taken, a power of two of them.
  std::size_t size = 8;
  while (size * 7 < count * 10) size *= 2;
  if (size <= slots_.size()) return;
  std::vector<std::uint32_t>(size, 0).swap(slots_);
  for (std::size_t place = 0; place < values_.size(); ++place) {
    slots_[SlotOf(Name(place))] = static_cast<std::uint32_t>(place + 1);
  }
}

std::size_t SymbolTable::Find(std::string_view word) const {
  if (word.size() > longestName_ || slots_.empty()) return kNotFound;
  const std::uint32_t entry = slots_[SlotOf(word)];
  return entry == 0 ? kNotFound : entry - 1;
}

std::string_view SymbolTable::Name(std::size_t place) const {
  const std::size_t start = place == 0 ? 0 : nameEnds_[place - 1];
  return std::string_view(nameText_).substr(start, nameEnds_[place] - start);
}

std::vector<std::string> SymbolTable::SymbolNames() const {
  std::vector<std::string> names;
  names.reserve(Count());
  for (std::size_t place = 0; place < Count(); ++place) names.emplace_back(Name(place));
  return names;
}

void SymbolTable::AddOrOverwrite(std::string_view name, double value) {
  Rehash(values_.size() + 1);
  const std::size_t slot = SlotOf(name);
  if (slots_[slot] != 0) {
    values_[slots_[slot] - 1] = value;
    return;
  }
  if (nameText_.size() + name.size() > kMaxOffset || values_.size() >= kMaxOffset) {
    throw std::length_error("symbol table full");
  }
  nameText_.append(name);
  nameEnds_.push_back(static_cast<std::uint32_t>(nameText_.size()));
  values_.push_back(value);
  slots_[slot] = static_cast<std::uint32_t>(values_.size());
  longestName_ = std::max(longestName_, name.size());
}

std::string_view SubstitutedText::NumberText(std::size_t place) const {
  if (numberStarts_.size() < table_.Count()) numberStarts_.resize(table_.Count(), 0);
  if (numberStarts_[place] == 0) {
    const std::string number = FormatNumber(table_.SymbolValues()[place]);
    if (numberTexts_.size() + number.size() + 1 > kMaxOffset) {
      throw std::length_error("too many number texts");
    }
    numberStarts_[place] = static_cast<std::uint32_t>(numberTexts_.size() + 1);
    numberTexts_.append(number);
    numberTexts_.push_back('\0');
  }
  const char* start = numberTexts_.data() + numberStarts_[place] - 1;
  return std::string_view(start, std::strlen(start));
}

}  // namespace tarvelo

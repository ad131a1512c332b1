#include "engine/symbols.h"

#include <algorithm>
#include <limits>
#include <numbers>
#include <unordered_map>
#include <utility>

#include "engine/characters.h"
#include "engine/number_text.h"

namespace tarvelo {

namespace {

constexpr int kMaxCount = std::numeric_limits<int>::max();

}  // namespace

bool IsValidSymbolName(std::string_view name) {
  if (name.empty() || !IsLetter(name.front())) return false;
  return std::all_of(name.begin(), name.end(), IsNameCharacter);
}

void SymbolTable::ResetSymbols() {
  // Most calculations define nothing, and a table that holds just the constants is already reset:
  // skipping the refill keeps a run of a million one-line requests from rebuilding the index each time.
  static const std::vector<std::string> kConstantNames{"pi", "PI", "e", "E"};
  if (names_ == kConstantNames && values_[0] == std::numbers::pi && values_[1] == std::numbers::pi &&
      values_[2] == std::numbers::e && values_[3] == std::numbers::e) {
    return;
  }
  names_.clear();
  values_.clear();
  index_.clear();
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
  int count = 0;
  std::size_t start = 0;
  while (start <= clause.size()) {
    std::size_t end = clause.find(',', start);
    if (end == std::string_view::npos) end = clause.size();
    const std::string_view segment = clause.substr(start, end - start);
    const std::size_t equals = segment.find('=');
    if (equals != std::string_view::npos && segment.find('=', equals + 1) == std::string_view::npos) {
      const std::string_view name = segment.substr(0, equals);
      double value = 0;
      if (IsValidSymbolName(name) && TryParseNumber(segment.substr(equals + 1), value)) {
        AddOrOverwrite(name, value);
        if (count < kMaxCount) ++count;
      }
    }
    start = end + 1;
  }
  return count;
}

void SymbolTable::SubstituteSymbols(std::string& text) const {
  if (names_.empty()) return;
  std::string result;
  std::size_t copied = 0;  // text[0, copied) is already in result
  bool replaced = false;
  std::unordered_map<std::size_t, std::string> formatted;  // number text by place, written on first use
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    if (!IsNameCharacter(text[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < size && IsNameCharacter(text[i])) ++i;
    // A name starts with a letter, so words that start with a digit or "_" are never looked up.
    if (!IsLetter(text[start])) continue;
    const auto found = index_.find(std::string_view(text).substr(start, i - start));
    if (found == index_.end()) continue;
    if (!replaced) {
      replaced = true;
      result.reserve(size + 16);
    }
    std::string& number = formatted[found->second];
    if (number.empty()) number = FormatNumber(values_[found->second]);
    result.append(text, copied, start - copied);
    result.append(number);
    copied = i;
  }
  if (!replaced) return;
  result.append(text, copied, std::string::npos);
  text = std::move(result);
}

void SymbolTable::AddOrOverwrite(std::string_view name, double value) {
  const auto found = index_.find(name);
  if (found != index_.end()) {
    values_[found->second] = value;
    return;
  }
  index_.emplace(std::string(name), names_.size());
  names_.emplace_back(name);
  values_.push_back(value);
}

}  // namespace tarvelo

#include "engine/arguments.h"

#include "engine/arithmetic.h"
#include "engine/faults.h"
#include "engine/number_text.h"

namespace tarvelo {

std::size_t ReadField(std::string_view text, std::size_t pos, std::string& field) {
  field.clear();
  for (; pos < text.size() && text[pos] != ','; ++pos) {
    if (text[pos] != ' ') field.push_back(text[pos]);
  }
  return pos < text.size() ? pos + 1 : std::string_view::npos;
}

std::string GetArgument(std::string_view text, int n) {
  if (n < 1) return {};
  std::size_t pos = 0;
  for (int k = 1; k < n; ++k) {
    const std::size_t comma = text.find(',', pos);
    if (comma == std::string_view::npos) return {};  // fewer fields than n (also the empty text)
    pos = comma + 1;
  }
  std::string field;
  ReadField(text, pos, field);
  return field;
}

int CountArguments(std::string_view text) {
  std::size_t commas = 0;
  for (char c : text) commas += c == ',' ? 1 : 0;
  // No expression gets here with this many (an evaluated text is below 2^32 bytes and every argument
  // takes two of them), but another caller's text may: the count is then held at the largest int.
  constexpr std::size_t kMostCommas = 0x7ffffffe;
  return static_cast<int>(commas < kMostCommas ? commas : kMostCommas) + 1;
}

bool ParseArguments(std::string_view text, std::vector<double>& values, int lastIndex) {
  if (lastIndex < 0) return true;
  std::size_t wanted = static_cast<std::size_t>(lastIndex) + 1;
  if (wanted > values.size()) wanted = values.size();
  std::string field;
  std::size_t pos = 0;
  for (std::size_t index = 0; index < wanted; ++index) {
    const std::size_t next = ReadField(text, pos, field);
    if (field.empty()) return true;
    Extended value;
    try {
      value = ParseNumber(field);
    } catch (const ConversionFault&) {
      return false;
    }
    values[index] = StoreAsDouble(value);
    if (next == std::string_view::npos) return true;  // the text has no further field
    pos = next;
  }
  return true;
}

std::vector<double> ReadArguments(std::string_view text) {
  const int count = CountArguments(text);
  std::vector<double> values(static_cast<std::size_t>(count), 0.0);
  ParseArguments(text, values, count - 1);
  return values;
}

bool IsIntegral(Extended value) { return FractionPart(value) == 0; }

}  // namespace tarvelo

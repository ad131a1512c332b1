#pragma once
// What must hold whatever a person types, checked by the fuzz targets. Each check is written from
// the rules of the calculator, not from the code it checks, and a broken rule ends the run with
// abort() and a message saying which rule and on what text.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/messages.h"

namespace tarvelo::fuzz {

// Ends the run: prints the rule that broke and the text it broke on (escaped, at most 300 bytes).
[[noreturn]] inline void Fail(std::string_view rule, std::string_view text = {}) {
  std::string shown;
  for (const unsigned char c : text.substr(0, 300)) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      shown.push_back(static_cast<char>(c));
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    }
  }
  if (text.size() > 300) shown += "...";
  std::fprintf(stderr, "\nINVARIANT BROKEN: %.*s\n  on: \"%s\" (%zu bytes)\n", static_cast<int>(rule.size()),
               rule.data(), shown.c_str(), text.size());
  std::abort();
}

inline void Require(bool holds, std::string_view rule, std::string_view text = {}) {
  if (!holds) Fail(rule, text);
}

// An error text is a run of the engine's messages, each closed by ";" (possibly none at all).
inline bool IsMessageRun(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find(';');
    if (end == std::string_view::npos) return false;
    const std::string_view message = text.substr(0, end);
    bool known = false;
    for (const MessageEntry& m : kMessages) known = known || m.text == message;
    if (!known) return false;
    text.remove_prefix(end + 1);
  }
  return true;
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What FormatNumber may write: "0"; or an optional "-" and then fixed notation for decimal
// exponents -4..14 ("0.000" at most, then the digits; or whole digits and a fraction) or scientific
// notation ("1.5E-7", "1E20") for the others; at most 15 significant digits, no trailing fraction
// zero, no leading exponent zero, no "+". On success decimalPlaces is how many places after the
// point the text's value has (0 for a whole number).
inline bool IsNumberText(std::string_view t, int* decimalPlaces = nullptr) {
  int places = 0;
  const auto done = [&](bool ok) {
    if (ok && decimalPlaces) *decimalPlaces = places;
    return ok;
  };
  if (t == "0") return done(true);
  if (!t.empty() && t.front() == '-') t.remove_prefix(1);
  if (t.empty() || !IsDigit(t.front())) return false;

  const std::size_t e = t.find('E');
  const std::string_view mantissa = t.substr(0, e);
  const std::size_t point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
  for (const char c : whole) {
    if (!IsDigit(c)) return false;
  }
  for (const char c : fraction) {
    if (!IsDigit(c)) return false;
  }
  if (point != std::string_view::npos && (fraction.empty() || fraction.back() == '0')) return false;

  if (e == std::string_view::npos) {
    // Fixed notation.
    if (whole == "0") {
      // 0.0001 up to just below 1: at most three zeros after the point, then up to 15 digits.
      const std::size_t zeros = fraction.find_first_not_of('0');
      if (fraction.empty() || zeros > 3) return false;
      places = static_cast<int>(fraction.size());
      return done(fraction.size() - zeros <= 15);
    }
    if (whole.front() == '0' || whole.size() > 15) return false;
    places = static_cast<int>(fraction.size());
    return done(whole.size() + fraction.size() <= 15);
  }
  // Scientific notation: one leading digit, used only outside the fixed range.
  if (whole.size() != 1 || whole.front() == '0' || 1 + fraction.size() > 15) return false;
  std::string_view exponent = t.substr(e + 1);
  const bool negative = !exponent.empty() && exponent.front() == '-';
  if (negative) exponent.remove_prefix(1);
  if (exponent.empty() || exponent.size() > 4 || exponent.front() == '0') return false;
  int value = 0;
  for (const char c : exponent) {
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value > -5 && value < 15) return false;
  places = static_cast<int>(fraction.size()) - value;
  if (places < 0) places = 0;
  return done(true);
}

// The grammar of a number text as ParseNumber reads it:
//   [blanks][sign][digits][.digits][(E|e)[sign]digits][blanks]
// with at least one character in the integer and fraction parts together; exponent digits are read
// while the exponent read so far is below 500, and a leftover digit is an error.
struct NumberGrammar {
  bool accepted = false;
  bool negative = false;
  long long significantDigits = 0;  // integer and fraction digits without the leading zeros
  long long fractionDigits = 0;
  int exponent = 0;
  bool allZero = true;
  // The decimal magnitude of the value read the plain way: the value lies in
  // [10^(magnitude-1), 10^magnitude) when it is not zero.
  long long Magnitude() const { return significantDigits - fractionDigits + exponent; }
};

inline NumberGrammar ReadNumberGrammar(std::string_view t) {
  NumberGrammar g;
  std::size_t i = 0;
  const std::size_t n = t.size();
  while (i < n && t[i] == ' ') ++i;
  if (i < n && (t[i] == '+' || t[i] == '-')) g.negative = t[i++] == '-';
  std::size_t body = 0;
  const auto digits = [&](bool fraction) {
    while (i < n && IsDigit(t[i])) {
      if (t[i] != '0') g.allZero = false;
      if (!g.allZero) ++g.significantDigits;
      if (fraction) ++g.fractionDigits;
      ++body;
      ++i;
    }
  };
  digits(false);
  if (i < n && t[i] == '.') {
    ++body;
    ++i;
    digits(true);
  }
  if (body == 0) return g;
  if (i < n && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) negativeExponent = t[i++] == '-';
    int exponent = 0;
    while (exponent < 500 && i < n && IsDigit(t[i])) exponent = exponent * 10 + (t[i++] - '0');
    g.exponent = negativeExponent ? -exponent : exponent;
  }
  while (i < n && t[i] == ' ') ++i;
  g.accepted = i == n;
  return g;
}

// The cleaning of a calculation request, as the user sees it: line breaks are blanks, the
// full-width "（", "）", "，" are their ASCII signs, and every blank goes.
inline std::string ReferenceClean(std::string_view text) {
  std::string marked;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("（") || rest.starts_with("）") || rest.starts_with("，")) {
      marked.push_back(rest.starts_with("（") ? '(' : rest.starts_with("）") ? ')' : ',');
      i += 2;
    } else if (text[i] == '\r' || text[i] == '\n') {
      marked.push_back(' ');
    } else {
      marked.push_back(text[i]);
    }
  }
  std::string cleaned;
  for (const char c : marked) {
    if (c != ' ') cleaned.push_back(c);
  }
  return cleaned;
}

// The history line of a request, in its four forms.
inline std::string ExpectedHistoryLine(std::string_view expression, const std::optional<std::string>& clause,
                                       bool success, std::string_view tail) {
  std::string line(expression);
  if (clause) line.append("@@").append(*clause);
  if (success) {
    line.append(clause ? "  =  " : " = ");
  } else {
    line.append(clause ? "  =  出错" : " = 出错: ");
  }
  line.append(tail);
  return line;
}

}  // namespace tarvelo::fuzz

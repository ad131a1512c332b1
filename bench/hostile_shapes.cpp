/*
 * Builds each hostile input text from a byte count, mostly by repeating a fixed piece: sums,
 * nested parentheses or calls, long digit runs, definitions behind "@@", minus runs, constants and
 * random bytes.
 */
#include "bench/hostile_shapes.h"

#include <random>
#include <string_view>

namespace tarvelo::bench {

namespace {
std::string Repeat(std::string_view part, std::size_t times) {
  std::string out;
  out.reserve(part.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += part;
  return out;
}

}  // namespace

std::string Sum(std::size_t bytes) { return Repeat("1+", bytes / 2) + "1"; }
std::string NestedParentheses(std::size_t bytes) {
  return std::string(bytes / 2, '(') + "1" + std::string(bytes / 2, ')');
}
std::string CallsInARow(std::size_t bytes) { return Repeat("sin(1)+", bytes / 7) + "0"; }
std::string NestedCalls(std::size_t bytes) { return Repeat("abs(", bytes / 5) + "-1" + std::string(bytes / 5, ')'); }
std::string LongNumber(std::size_t bytes) {
  std::string digits;
  digits.reserve(bytes);
  // The digits cycle 1 to 9 and never include a zero: for 12 bytes the text is 123456789123.
  for (std::size_t i = 0; i < bytes; ++i) digits.push_back(static_cast<char>('1' + i % 9));
  return digits;
}
std::string Definitions(std::size_t bytes) {
  std::string expression;
  std::string clause;
  // The length is checked before each name, so the text can overshoot bytes by one use and one
  // definition. For 0 bytes the loop never runs and the result is just "@@".
  for (std::size_t i = 0; expression.size() + clause.size() < bytes; ++i) {
    std::string name = "s";
    name += std::to_string(i);
    if (i > 0) {
      expression += '+';
      clause += ',';
    }
    expression += name;
    clause += name + "=1";
  }
  return expression + "@@" + clause;
}
std::string Signs(std::size_t bytes) { return std::string(bytes - 1, '-') + "1"; }
std::string Constants(std::size_t bytes) { return Repeat("e+", bytes / 2) + "e"; }
std::string RandomBytes(std::size_t bytes) {
  // The fixed seed gives the same bytes on every run.
  std::mt19937 generator(20240601);
  std::string text(bytes, '\0');
  for (char& c : text) c = static_cast<char>(generator() & 0xFF);
  return text;
}

}  // namespace tarvelo::bench

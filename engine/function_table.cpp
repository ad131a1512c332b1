#include "engine/function_table.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tarvelo {

namespace {

// The built-in functions as one comma text, "name(count)" each. Four items follow a blank; the
// split below trims it, as it trims any character at or below the blank.
constexpr std::string_view kFunctionText =
    "sqrt(1),abs(1),exp(1),power(2),sin(1),cos(1),tan(1),arcsin(1),arccos(1),arctan(1),degrad(1),"
    "raddeg(1),costh(3),s_tria(3),s_circ(1),s_ellip(2),s_rect(2),s_poly(2),log2(1),log10(1),"
    "logN(2),ln(1),int(1),trunc(1),round(1),roundto(2),frac(1),mod(2),max(0),min(0),sum(0),avg(0),"
    "stddev(0),sn(3), sqn(3),intax(1),arcintax(1),morrep(5),pdisplanes(4), pdisspace(6), p_line(5),"
    " p_planes(7)";

bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsControlOrBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsControlOrBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A decimal integer with an optional sign, or -1 when the text is anything else (or out of range).
int ParseCount(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return -1;
  long long value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
    if (value > 2147483648LL) return -1;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) return -1;
  return static_cast<int>(value);
}

std::vector<std::string> SplitTable() {
  std::vector<std::string> entries;
  std::string_view rest = kFunctionText;
  for (;;) {
    const std::size_t comma = rest.find(',');
    entries.emplace_back(Trim(rest.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return entries;
}

// Lets the maps be searched with a string_view, so a lookup copies nothing.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;
template <typename V>
using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

// Per name, what the walk over the table in order would find first. Built once from the table.
struct Lookup {
  NameSet known;       // the names of the entries that have a "("
  NameMap<int> arity;  // name -> count of its first entry with "(" before ")"
};

const Lookup& TableLookup() {
  static const Lookup lookup = [] {
    Lookup l;
    for (const std::string& entry : FunctionTable()) {
      const std::string_view e = Trim(entry);
      const std::size_t open = e.find('(');
      if (open == std::string_view::npos) continue;
      const std::string name(e.substr(0, open));
      l.known.insert(name);
      const std::size_t close = e.find(')');
      if (close != std::string_view::npos && open < close) {
        // emplace keeps the first entry of a name, as the walk stops at it.
        l.arity.emplace(name, ParseCount(e.substr(open + 1, close - open - 1)));
      }
    }
    return l;
  }();
  return lookup;
}

}  // namespace

const std::vector<std::string>& FunctionTable() {
  static const std::vector<std::string> table = SplitTable();
  return table;
}

bool IsKnownFunction(std::string_view name) {
  const Lookup& l = TableLookup();
  return l.known.find(name) != l.known.end();
}

int FunctionArity(std::string_view name) {
  const Lookup& l = TableLookup();
  const auto it = l.arity.find(name);
  return it == l.arity.end() ? -1 : it->second;
}

std::string GetArgument(std::string_view text, int n) {
  if (n < 1) return {};
  // Walk the text once, skipping blanks, until the field after the (n-1)-th comma is complete.
  int commas = 0;
  std::size_t i = 0;
  const std::size_t size = text.size();
  while (commas < n - 1 && i < size) {
    if (text[i] == ',') ++commas;
    ++i;
  }
  if (commas < n - 1) return {};  // fewer fields than n (also the empty text)
  std::string field;
  for (; i < size && text[i] != ','; ++i) {
    if (text[i] != ' ') field.push_back(text[i]);
  }
  return field;
}

}  // namespace tarvelo

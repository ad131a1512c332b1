/*
 * Keeps one constant table of built-in functions and derives everything else from it: a
 * case-sensitive name index, a lookup that ignores case, the comma-joined table text and that text
 * split back into entries. A compile-time check proves that no two names match once lower-cased,
 * so the case-ignoring lookup can match at most one entry, whatever order it scans in. The index,
 * the text and the split list are each built on first use in a function-local static and are
 * returned by reference for the rest of the run. FunctionTable is built from FunctionTableText, so
 * the blanks the text adds are trimmed off again.
 */
#include "engine/function_table.h"

#include <cstddef>

#include "engine/finance.h"
#include "engine/functions.h"
#include "engine/list_functions.h"
#include "engine/name_hash.h"

namespace tarvelo {

namespace {

// A routine that reads the whole argument text (list_functions.h, finance.h) as a handler. Its
// boolean plays no part: the error flag decides.
template <bool (*Routine)(std::string_view, double&, ErrorState&)>
void WholeList(Extended, std::string_view argumentText, double& result, ErrorState& errors) {
  // The first argument x is ignored, because each routine reads every value again from
  // argumentText.
  Routine(argumentText, result, errors);
}

// The table. Its order is the order of the function table text; the names are distinct even with
// case ignored, so no lookup depends on the order in which names are compared.
constexpr BuiltinFunction kFunctions[] = {
    {"sqrt", 1, false, ApplySqrt},
    {"abs", 1, false, ApplyAbs},
    {"exp", 1, false, ApplyExp},
    {"power", 2, false, ApplyPower},
    {"sin", 1, false, ApplySin},
    {"cos", 1, false, ApplyCos},
    {"tan", 1, false, ApplyTan},
    {"arcsin", 1, false, ApplyArcSin},
    {"arccos", 1, false, ApplyArcCos},
    {"arctan", 1, false, ApplyArcTan},
    {"degrad", 1, false, ApplyDegRad},
    {"raddeg", 1, false, ApplyRadDeg},
    {"costh", 3, false, WholeList<TriangleCosine>},
    {"s_tria", 3, false, WholeList<TriangleArea>},
    {"s_circ", 1, false, ApplySCirc},
    {"s_ellip", 2, false, ApplySEllip},
    {"s_rect", 2, false, ApplySRect},
    {"s_poly", 2, false, ApplySPoly},
    {"log2", 1, false, ApplyLog2},
    {"log10", 1, false, ApplyLog10},
    {"logN", 2, false, ApplyLogN},
    {"ln", 1, false, ApplyLn},
    {"int", 1, false, ApplyInt},
    {"trunc", 1, false, ApplyTrunc},
    {"round", 1, false, ApplyRound},
    {"roundto", 2, false, ApplyRoundTo},
    {"frac", 1, false, ApplyFrac},
    {"mod", 2, false, ApplyMod},
    {"max", 0, false, WholeList<Maximum>},
    {"min", 0, false, WholeList<Minimum>},
    {"sum", 0, false, WholeList<Sum>},
    {"avg", 0, false, WholeList<Average>},
    {"stddev", 0, false, WholeList<StandardDeviation>},
    {"sn", 3, false, WholeList<ArithmeticSeriesSum>},
    {"sqn", 3, true, WholeList<GeometricSeriesSum>},
    {"intax", 1, false, ApplyIntax},
    {"arcintax", 1, false, ApplyArcIntax},
    {"morrep", 5, false, WholeList<MortgageRepayment>},
    {"pdisplanes", 4, false, WholeList<PlaneDistance>},
    {"pdisspace", 6, true, WholeList<SpaceDistance>},
    {"p_line", 5, true, WholeList<PointLineDistance>},
    {"p_planes", 7, true, WholeList<PointPlaneDistance>},
};

// Only ASCII A–Z are shifted. Every other byte, including the bytes of multi-byte UTF-8
// characters, passes through unchanged.
constexpr char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Strings of different lengths can never match, so the byte loop runs only for equal lengths.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerCase(a[i]) != LowerCase(b[i])) return false;
  }
  return true;
}

constexpr bool NamesAreDistinctIgnoringCase() {
  // Compares every pair i < j once. It is evaluated only by the static_assert below, so a clashing
  // new row stops the build.
  for (std::size_t i = 0; i < std::size(kFunctions); ++i) {
    for (std::size_t j = i + 1; j < std::size(kFunctions); ++j) {
      if (SameIgnoringCase(kFunctions[i].name, kFunctions[j].name)) return false;
    }
  }
  return true;
}
static_assert(NamesAreDistinctIgnoringCase(), "two built-in functions would answer to one name");

// Every byte up to and including space counts as blank, so tabs, newlines and NUL are also
// trimmed. The cast to unsigned char keeps bytes above 127 from reading as negative and being
// trimmed.
bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsControlOrBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsControlOrBlank(s.back())) s.remove_suffix(1);
  // A string of nothing but blanks comes back empty.
  return s;
}

// Each name's place in kFunctions, built once.
const NameMap<std::size_t>& NameIndex() {
  // The lambda runs once, on the first lookup. Each row's name maps to its index in kFunctions.
  static const NameMap<std::size_t> index = [] {
    NameMap<std::size_t> map;
    for (std::size_t i = 0; i < std::size(kFunctions); ++i) map.emplace(kFunctions[i].name, i);
    return map;
  }();
  return index;
}

}  // namespace

// The span covers the whole static array and stays valid for the whole run.
std::span<const BuiltinFunction> BuiltinFunctions() { return kFunctions; }

const BuiltinFunction* FindFunction(std::string_view name) {
  const NameMap<std::size_t>& index = NameIndex();
  const auto it = index.find(name);
  return it == index.end() ? nullptr : &kFunctions[it->second];
}

const BuiltinFunction* FindFunctionIgnoringCase(std::string_view name) {
  // The hashed exact lookup answers the common spelling. Only a miss falls back to scanning every
  // row. For example, "LOGN" misses the index, and the scan then finds "logN".
  if (const BuiltinFunction* exact = FindFunction(name)) return exact;
  for (const BuiltinFunction& function : kFunctions) {
    if (SameIgnoringCase(function.name, name)) return &function;
  }
  return nullptr;
}

const std::string& FunctionTableText() {
  static const std::string text = [] {
    std::string t;
    for (const BuiltinFunction& function : kFunctions) {
      // A comma goes before every entry except the first. An entry with blankBefore gets a blank
      // after that comma, so the text reads "sn(3), sqn(3)". An arity of 0 is printed as "(0)".
      if (!t.empty()) t += ',';
      if (function.blankBefore) t += ' ';
      t.append(function.name).append("(").append(std::to_string(function.arity)).append(")");
    }
    return t;
  }();
  return text;
}

const std::vector<std::string>& FunctionTable() {
  static const std::vector<std::string> table = [] {
    std::vector<std::string> entries;
    std::string_view rest = FunctionTableText();
    for (;;) {
      // None of the table's names contains a comma, so each piece is one entry. On the last piece
      // find returns npos, substr takes the rest of the text, and the loop stops.
      const std::size_t comma = rest.find(',');
      entries.emplace_back(Trim(rest.substr(0, comma)));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    return entries;
  }();
  return table;
}

bool IsKnownFunction(std::string_view name) { return FindFunction(name) != nullptr; }

int FunctionArity(std::string_view name) {
  const BuiltinFunction* function = FindFunction(name);
  // -1 can never be a real arity, because every row's arity is 0 or more.
  return function == nullptr ? -1 : function->arity;
}

}  // namespace tarvelo

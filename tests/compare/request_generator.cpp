/*
 * Builds random request texts, drawing every choice from random_, which the constructor seeds.
 * Next picks a kind of request: empty, malformed characters, a long chain, an expression followed
 * by an "@@" definitions clause, or a plain expression. It now and then mutates the result or adds
 * blanks. Expression recurses through Atom and Call, lowering the depth at each step. Call draws a
 * function from FunctionRecipes and fills each argument through Argument, which picks from pools
 * of edge values chosen by the function's name and the argument's position. Next clears and
 * refills symbols_, which Atom and DefinitionsClause then read, so an expression uses the same
 * names its clause defines.
 */
#include "tests/compare/request_generator.h"

#include <algorithm>
#include <cstddef>

namespace tarvelo::compare {

namespace {

// π to 50 decimals, as the digits of π·10^50.
constexpr std::string_view kPiDigits = "314159265358979323846264338327950288419716939937510";
// The digits after the point in kPiDigits (51 digits in all, one before the point). HalfPiMultiple
// counts this many from the right to place the point.
constexpr std::size_t kPiDecimals = 50;

// Schoolbook multiplication from the last digit, carrying leftward. Leftover carry digits are
// prepended. Example: "25" times 4 gives 5*4=20, so '0' with carry 2, then 2*4+2=10, so '0' with
// carry 1, then '1' is prepended to give "100". Keeping k below 10^17 keeps 9*k plus the carry
// inside 64 bits.
std::string MultiplyDigits(std::string_view digits, std::uint64_t k) {  // k below 10^17
  std::string out(digits.size(), '0');
  std::uint64_t carry = 0;
  for (std::size_t i = digits.size(); i-- > 0;) {
    const std::uint64_t v = static_cast<std::uint64_t>(digits[i] - '0') * k + carry;
    out[i] = static_cast<char>('0' + v % 10);
    carry = v / 10;
  }
  while (carry > 0) {
    out.insert(out.begin(), static_cast<char>('0' + carry % 10));
    carry /= 10;
  }
  return out;
}

// Long division by 2 from the left. The output keeps the input's length, so it may start with '0',
// and an odd last remainder is dropped (floor). Example: "314" gives 1 rem 1, then 11/2=5 rem 1,
// then 14/2=7, for "157". "100" gives "050".
std::string HalveDigits(std::string_view digits) {
  std::string out;
  int remainder = 0;
  for (char c : digits) {
    const int v = remainder * 10 + (c - '0');
    out.push_back(static_cast<char>('0' + v / 2));
    remainder = v % 2;
  }
  return out;
}

// The first `significant` digits of a decimal text "int.frac" (no sign), the rest cut off.
std::string CutToSignificant(const std::string& text, int significant) {
  std::string out;
  int kept = 0;
  bool started = false;
  for (char c : text) {
    if (c == '.') {
      out.push_back(c);
      continue;
    }
    if (c != '0') started = true;
    // Counting starts at the first nonzero digit, and zeros after it count too. Once `significant`
    // digits are kept, the loop stops if a point has been seen; otherwise the remaining integer
    // digits become zeros. Example, 3 digits: "12345.67" becomes "12300". "0.00123" with 2 becomes
    // "0.0012". The digits are cut, never rounded.
    if (started && kept == significant) {
      if (out.find('.') != std::string::npos) break;
      c = '0';  // still in the integer part: keep the magnitude
    } else if (started) {
      ++kept;
    }
    out.push_back(c);
  }
  // A cut right after the point would leave "12300.", so the bare point is removed.
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

// Values where functions change behaviour, written as an expression would hold them.
const std::vector<std::string> kCommon = {"0", "1", "2", "3", "0.5", "10", "100", "0.1", "1.5", "7"};
// Integer texts at and beside the 32- and 64-bit limits, plus one with a half fraction.
const std::vector<std::string> kInt64Edges = {"9223372036854775807",
                                              "9223372036854775808",
                                              "9223372036854775809",
                                              "9223372036854775806",
                                              "9223372036854775807.5",
                                              "9223372036854775295",
                                              "9223372036854775296",
                                              "18446744073709551616",
                                              "18446744073709551615",
                                              "4294967296",
                                              "2147483647",
                                              "2147483648",
                                              "2147483649",
                                              "10000000000000000000"};
const std::vector<std::string> kRoundingEdges = {
    "2.5",   "3.5",   "0.5",  "1.5",       "0.49999999999999994", "2.4999999999999999", "2.5000000000000001",
    "1.005", "0.125", "0.35", "1234.5678", "99999999999999.95",   "4503599627370495.5", "4503599627370496.5"};
const std::vector<std::string> kUnitEdges = {"1",
                                             "0",
                                             "0.5",
                                             "0.99999999999999",
                                             "1.00000000000001",
                                             "0.999999999999999999",
                                             "1.0000000000000000001",
                                             "0.70710678118655",
                                             "0.86602540378444",
                                             "1.5",
                                             "2"};
const std::vector<std::string> kExpEdges = {"709.78",
                                            "709.79",
                                            "709.782712893384",
                                            "710",
                                            "11356.5",
                                            "11356.523406294143",
                                            "11357",
                                            "745.13",
                                            "745.2",
                                            "744",
                                            "11355",
                                            "11355.1",
                                            "11400",
                                            "0.000000000000000000001",
                                            "88.7",
                                            "1e"};
const std::vector<std::string> kLogEdges = {"1",
                                            "2",
                                            "10",
                                            "0.5",
                                            "1024",
                                            "0.1",
                                            "0",
                                            "1.0000000000000000001",
                                            "0.9999999999999999999",
                                            "1000000000000000000000"};
const std::vector<std::string> kPowerBases = {
    "0", "1", "2", "10", "0.5", "8", "1.0000000000000001", "0.9999999999999999", "3", "100"};
const std::vector<std::string> kPowerExponents = {
    "0",          "1",          "2",          "3",    "0.5",   "0.333333333333333",
    "2147483647", "2147483648", "2147483646", "400",  "308",   "309",
    "4932",       "4933",       "1023",       "1024", "16383", "16384",
    "1074",       "1075",       "0.1",        "64"};
const std::vector<std::string> kFactorials = {"0",  "1",  "2",   "3",   "10",  "15",  "18",  "20",  "21",  "22",
                                              "23", "25", "100", "149", "150", "151", "170", "171", "2.5", "1.0"};
const std::vector<std::string> kTaxIncomes = {"3500",  "3500.01", "4000",    "5000",    "5000.01",  "8000",
                                              "12500", "38500",   "58500",   "83500",   "83500.01", "103500",
                                              "0",     "100",     "1000000", "3499.99", "6999.5"};
const std::vector<std::string> kTaxes = {"45",   "345", "1245", "7745", "13745",  "22495", "22495.01",
                                         "0.01", "0",   "15",   "1000", "100000", "44.99", "345.01"};
const std::vector<std::string> kCounts = {"0",       "1",   "2",   "3",          "4",    "5",  "6",   "10", "100",
                                          "1000000", "2.5", "3.0", "2147483648", "1000", "12", "120", "240"};

}  // namespace

// Each recipe is a name and an arity. Arity 0 marks a variable count, for which Call draws 1 to 8
// arguments. The table is built on first use and then shared.
const std::vector<FunctionRecipe>& FunctionRecipes() {
  static const std::vector<FunctionRecipe> recipes = {
      {"sqrt", 1},     {"abs", 1},     {"exp", 1},        {"power", 2},     {"sin", 1},    {"cos", 1},
      {"tan", 1},      {"arcsin", 1},  {"arccos", 1},     {"arctan", 1},    {"degrad", 1}, {"raddeg", 1},
      {"costh", 3},    {"s_tria", 3},  {"s_circ", 1},     {"s_ellip", 2},   {"s_rect", 2}, {"s_poly", 2},
      {"log2", 1},     {"log10", 1},   {"logN", 2},       {"ln", 1},        {"int", 1},    {"trunc", 1},
      {"round", 1},    {"roundto", 2}, {"frac", 1},       {"mod", 2},       {"max", 0},    {"min", 0},
      {"sum", 0},      {"avg", 0},     {"stddev", 0},     {"sn", 3},        {"sqn", 3},    {"intax", 1},
      {"arcintax", 1}, {"morrep", 5},  {"pdisplanes", 4}, {"pdisspace", 6}, {"p_line", 5}, {"p_planes", 7}};
  return recipes;
}

RequestGenerator::RequestGenerator(std::uint64_t seed) : random_(seed) {}

// Returns 0 for n == 0 rather than dividing by zero; otherwise it returns a value in 0..n-1.
std::uint64_t RequestGenerator::Below(std::uint64_t n) { return n == 0 ? 0 : random_() % n; }

// Below(100) is 0..99, so Chance(0) never holds and Chance(100) always does.
bool RequestGenerator::Chance(int percent) { return Below(100) < static_cast<std::uint64_t>(percent); }

// With leadingNonZero the first digit is 1 to 9, so the text has no leading zero. A count of 0
// gives an empty string.
std::string RequestGenerator::Digits(int count, bool leadingNonZero) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    s.push_back(static_cast<char>('0' + (i == 0 && leadingNonZero ? 1 + Below(9) : Below(10))));
  }
  return s;
}

std::string RequestGenerator::NearTie() {
  // 15 significant digits, then a tail at, just under or just over a half of the 15th digit.
  static const std::vector<std::string> tails = {
      "5", "50", "500", "5000000001", "4999", "49999999999", "501", "499", "5000000000000000000001", "4"};
  // The whole text is 16 to 37 digits. It starts with a nonzero digit, and its tail sits near a
  // half of the 15th digit.
  std::string digits = Digits(15, true) + Pick(tails);
  // Below(size+1) draws 0..size. At 0 the digits follow "0." and up to three zeros. At size the
  // text is a whole number. Otherwise the point splits the digits, e.g. at 3 giving "123.456...".
  const std::size_t point = Below(digits.size() + 1);
  if (point == 0) return "0." + std::string(Below(4), '0') + digits;
  if (point >= digits.size()) return digits;
  return digits.substr(0, point) + "." + digits.substr(point);
}

std::string RequestGenerator::Tiny() {
  // Mostly inside the double range; now and then down among the extended denormals.
  std::size_t zeros = Below(40);
  // Each later draw overrides the earlier one, so the rare 3% range wins whenever it is drawn.
  if (Chance(30)) zeros = 300 + Below(30);
  if (Chance(3)) zeros = 4925 + Below(30);
  // 1 to 18 significant digits follow the zeros, with the first one nonzero.
  return "0." + std::string(zeros, '0') + Digits(1 + static_cast<int>(Below(18)), true);
}

std::string RequestGenerator::Huge() {
  std::size_t zeros = 15 + Below(30);
  if (Chance(30)) zeros = 295 + Below(20);
  if (Chance(3)) zeros = 4920 + Below(20);
  // The same scheme as Tiny, but with zeros trailing 1 to 18 significant digits.
  return Digits(1 + static_cast<int>(Below(18)), true) + std::string(zeros, '0');
}

std::string RequestGenerator::HalfPiMultiple() {
  // Usually k is 1 to 16; sometimes it is up to 2 million, or up to 5·10^12. Even the largest
  // keeps MultiplyDigits under its bound.
  std::uint64_t k = 1 + Below(16);
  if (Chance(25)) k = 1 + Below(2000000);
  if (Chance(10)) k = 1 + Below(5000000000000ULL);
  // k·π·10^50 halved gives k·π/2 scaled by 10^50. Example k=1: the 51 digits start "15707963...",
  // so one digit stands before the point.
  std::string digits = HalveDigits(MultiplyDigits(kPiDigits, k));
  const std::size_t integerDigits = digits.size() - kPiDecimals;
  std::string text = digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
  // Strips leading zeros of the integer part but stops at the point. The next line puts a "0" back
  // if the point ends up first.
  text.erase(0, std::min(text.find_first_not_of('0'), text.find('.')));
  if (text.front() == '.') text.insert(text.begin(), '0');
  // Keeps 13 to 22 significant digits. For k=1 at 13 that is "1.570796326794".
  return CutToSignificant(text, 13 + static_cast<int>(Below(10)));
}

std::string RequestGenerator::Number() {
  // Twelve equally likely branches. Small integers and short decimals take two each, near ties
  // take two, and case 11 draws a 64-bit or rounding edge.
  switch (Below(12)) {
    case 0:
    case 1: return std::to_string(Below(21));
    case 2: return Digits(1 + static_cast<int>(Below(18)), true);
    case 3:  // long digit strings, now and then with leading zeros
      return (Chance(20) ? std::string(1 + Below(5), '0') : "") + Digits(16 + static_cast<int>(Below(25)), true);
    case 4:
    case 5: return std::to_string(Below(1000)) + "." + Digits(1 + static_cast<int>(Below(20)), false);
    case 6: {  // a point at either end
      const std::string d = Digits(1 + static_cast<int>(Below(6)), false);
      return Chance(50) ? "." + d : d + ".";
    }
    case 7:
    case 8: return NearTie();
    case 9: return Tiny();
    case 10: return Huge();
    default: return Chance(50) ? Pick(kInt64Edges) : Pick(kRoundingEdges);
  }
}

std::string RequestGenerator::Signed(std::string text) {
  // A minus sign 25% of the time. Of the rest, 3% get a plus sign.
  if (Chance(25)) return "-" + text;
  if (Chance(3)) return "+" + text;
  return text;
}

std::string RequestGenerator::Edge(const std::vector<std::string>& pool) { return Signed(Pick(pool)); }

// A positive depth allows a nested expression 20% of the time, and 8% of arguments are any number.
// Otherwise the pool follows the real function name and the argument index, e.g. power takes bases
// at index 0 and exponents after it.
std::string RequestGenerator::Argument(std::string_view name, int index, int depth) {
  if (depth > 0 && Chance(20)) return Expression(depth);
  if (Chance(8)) return Signed(Number());
  if (name == "sin" || name == "cos" || name == "tan") {
    switch (Below(5)) {
      case 0: return Signed(Pick(kInt64Edges));
      case 1: {
        static const std::vector<std::string> spelled = {
            "PI", "PI/2", "pi/4", "3*PI/2", "2*pi", "PI*1000000", "123456789", "1000000000000000000", "0"};
        return Edge(spelled);
      }
      case 2: return Signed(Chance(50) ? Tiny() : Huge());
      default: return Signed(HalfPiMultiple());
    }
  }
  if (name == "arcsin" || name == "arccos" || name == "arctan") {
    return Chance(80) ? Edge(kUnitEdges) : Signed(Chance(50) ? Tiny() : Huge());
  }
  if (name == "exp") return Chance(80) ? Edge(kExpEdges) : Signed(Number());
  if (name == "sqrt" || name == "log2" || name == "log10" || name == "ln" || name == "logN") {
    if (Chance(60)) return Edge(kLogEdges);
    return Signed(Chance(50) ? Tiny() : Huge());
  }
  // Only index 0 draws bases; any further argument, including an extra one from a wrong count,
  // draws exponents.
  if (name == "power") return index == 0 ? Edge(kPowerBases) : Edge(kPowerExponents);
  if (name == "int" || name == "trunc" || name == "round" || name == "frac") {
    if (Chance(45)) return Edge(kInt64Edges);
    if (Chance(60)) return Edge(kRoundingEdges);
    return Signed(Number());
  }
  if (name == "roundto") {
    if (index == 0) return Chance(50) ? Edge(kRoundingEdges) : Signed(Number());
    if (Chance(10)) return Signed("1.5");
    // Digit counts 0 to 16, now and then negated or replaced by a fractional "1.5".
    return Signed(std::to_string(Below(17)));
  }
  if (name == "mod") {
    static const std::vector<std::string> divisors = {
        "0", "1", "2", "3", "7", "10", "1.5", "9223372036854775807", "9223372036854775808", "1000000007"};
    return index == 0 ? (Chance(50) ? Edge(kInt64Edges) : Signed(Number())) : Edge(divisors);
  }
  if (name == "degrad" || name == "raddeg") {
    static const std::vector<std::string> angles = {
        "0", "90", "180", "360", "45", "1.5707963267949", "3.14159265358979", "57.2957795130823", "1E"};
    return Chance(60) ? Edge(angles) : Signed(Number());
  }
  if (name == "costh" || name == "s_tria") {
    static const std::vector<std::string> sides = {
        "3", "4", "5", "1", "2", "0", "0.000000001", "1.0000000001", "2.0000000001", "100000000000000000000"};
    return Chance(85) ? Pick(sides) : Signed(Number());
  }
  if (name == "s_circ" || name == "s_ellip" || name == "s_rect") {
    static const std::vector<std::string> lengths = {"1", "0", "2.5",
                                                     "1000000000000000000000000000000000000000000"
                                                     "000000000000000000000000000000000000000000000000000000000000"
                                                     "000000000000000000000000000000000000000000000000000000000000"
                                                     "0000000000000000000000000000000000"};
    return Chance(50) ? Edge(lengths) : Signed(Number());
  }
  if (name == "s_poly") {
    return index == 0 ? Edge({"1", "0", "2", "0.5", "10"}) : Edge(kCounts);
  }
  if (name == "sn" || name == "sqn") {
    static const std::vector<std::string> ratios = {"1", "2", "0.5", "0", "1.0000001", "10", "0.99999999"};
    // The third argument draws from the counts, the second from the ratios, and the first from any
    // number.
    if (index == 2) return Edge(kCounts);
    return index == 1 ? Edge(ratios) : Signed(Number());
  }
  if (name == "intax") return Chance(80) ? Edge(kTaxIncomes) : Signed(Number());
  if (name == "arcintax") return Chance(80) ? Edge(kTaxes) : Signed(Number());
  if (name == "morrep") {
    static const std::vector<std::vector<std::string>> fields = {{"1200000", "1000000", "0", "1", "100000000"},
                                                                 {"0.05", "0.06", "0", "1", "0.0001", "12"},
                                                                 {"10", "20", "10.5", "0", "1", "100"},
                                                                 {"0", "1", "2", "1.0"},
                                                                 {"1", "2", "120", "121", "0", "1.5", "240", "241"}};
    // Each position has its own pool. An extra argument past the fifth reuses the last pool
    // instead of indexing past the table.
    return Edge(fields[std::min<std::size_t>(static_cast<std::size_t>(index), fields.size() - 1)]);
  }
  // Statistics, distances and abs: plain numbers, zeros and extremes alike.
  if (Chance(15)) return "0";
  if (Chance(10)) return Signed(Huge());
  return Signed(Number());
}

std::string RequestGenerator::Call(int depth) {
  const FunctionRecipe& recipe = Pick(FunctionRecipes());
  // A count of 1 is always raised on a wrong-count draw, so no call ever has zero argument slots.
  int count = recipe.arity > 0 ? recipe.arity : 1 + static_cast<int>(Below(8));
  if (Chance(4)) count += Chance(50) || count == 1 ? 1 : -1;  // a wrong number of arguments
  std::string name(recipe.name);
  if (Chance(3)) {  // another spelling: the table matches exactly, the dispatch in lower case
    for (char& c : name) {
      if (Chance(50) && c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
      else if (Chance(50) && c == 'N')
        c = 'n';
    }
  }
  std::string text = name + "(";
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ",";
    // Argument receives recipe.name rather than the respelled name, so the pools still match the
    // function. The 2% skip leaves an empty field between commas.
    if (!Chance(2)) text += Argument(recipe.name, i, depth);  // now and then an empty field
  }
  return text + ")";
}

std::string RequestGenerator::Atom(int depth) {
  // 0–39 give a number and 40–47 a constant. 48–55 give a defined symbol when Next has set any;
  // otherwise those draws fall to the factorial range with 56–61. The rest make a call.
  const std::uint64_t kind = Below(100);
  if (kind < 40) return Number();
  if (kind < 48) {
    static const std::vector<std::string> constants = {"pi", "PI", "e", "E"};
    return Pick(constants);
  }
  if (kind < 56 && !symbols_.empty()) return Pick(symbols_);
  if (kind < 62 || depth < -1) return Pick(kFactorials) + "!";
  return Call(depth);
}

std::string RequestGenerator::Expression(int depth) {
  // Depth drops by one on every recursive step, and depth 0 always yields an atom, so the
  // recursion ends. Of the remaining draws, 40% join two operands, 10% add prefix signs, 10% add a
  // postfix, 20% add parentheses and 20% make a call.
  if (depth <= 0 || Chance(30)) return Atom(depth - 1);
  switch (Below(10)) {
    case 0:
    case 1:
    case 2:
    case 3: {
      static const std::vector<std::string> operators = {"+", "-", "*", "/", "^"};
      return Expression(depth - 1) + Pick(operators) + Expression(depth - 1);
    }
    case 4: {
      static const std::vector<std::string> signs = {"-", "+", "--", "-+", "+-", "---"};
      return Pick(signs) + Expression(depth - 1);
    }
    // Postfix operators: 60% "%", then an even split between "!" and "%%".
    case 5: return Expression(depth - 1) + (Chance(60) ? "%" : Chance(50) ? "!" : "%%");
    case 6:
    case 7: return "(" + Expression(depth - 1) + ")";
    default: return Call(depth - 1);
  }
}

std::string RequestGenerator::LongExpression() {
  // Between 20 and 319 repetitions, shared by all four shapes below.
  const int length = 20 + static_cast<int>(Below(300));
  std::string text;
  switch (Below(4)) {
    case 0:  // a long chain of one operator or another
      text = Number();
      // Below(4) indexes 0 to 3, so one of the four operator characters is picked, never the
      // string's terminator.
      for (int i = 0; i < length; ++i) text += std::string(1, "+-*/"[Below(4)]) + Number();
      return text;
    case 1:  // deep parentheses
      return std::string(static_cast<std::size_t>(length), '(') + Number() +
             std::string(static_cast<std::size_t>(length), ')');
    case 2:  // a run of signs
      for (int i = 0; i < length; ++i) text.push_back(Chance(50) ? '-' : '+');
      return text + Number();
    default: {  // many arguments for a statistic
      static const std::vector<std::string> statistics = {"max", "min", "sum", "avg", "stddev"};
      text = Pick(statistics) + "(";
      // The first argument gets no comma in front.
      for (int i = 0; i < length; ++i) text += (i ? "," : "") + Signed(Number());
      return text + ")";
    }
  }
}

std::string RequestGenerator::DefinitionValue() {
  static const std::vector<std::string> shapes = {"1e3",
                                                  "1E+3",
                                                  "2.5e-3",
                                                  ".5",
                                                  "5.",
                                                  "+7",
                                                  "-0",
                                                  "1e500",
                                                  "1e5000",
                                                  "1e",
                                                  "1E-5",
                                                  "-1e-4",
                                                  "1e15",
                                                  "9.99999999999999e14",
                                                  "123456789012345678901234567890",
                                                  "0.000012345",
                                                  "1e-400",
                                                  "1e309",
                                                  "1.7976931348623157e308",
                                                  " 42 ",
                                                  "e5",
                                                  "--5",
                                                  "1 2",
                                                  "pi",
                                                  "1+1",
                                                  "4.94065645841247e-324",
                                                  "0.1e1",
                                                  "1e-320",
                                                  "99999999999999.95"};
  // Half the values come from fixed texts in many written shapes, some of them malformed or out of
  // range; the other half are generated numbers.
  if (Chance(50)) return Pick(shapes);
  return Signed(Number());
}

std::string RequestGenerator::DefinitionsClause() {
  static const std::vector<std::string> names = {"a", "b",   "x1", "rate_2", "Pi",           "pi",
                                                 "E", "sin", "aa", "X",      "longer_name_9"};
  static const std::vector<std::string> malformed = {"a=",   "a",     "1a=2", "_a=2", "a=b=2", "=2",
                                                     "a==2", "a-b=2", "ab",   ",",    "@@b=3"};
  // One to four entries, usually joined by bare commas and 10% of the time by a comma and a space.
  std::string clause = "@@";
  const int count = 1 + static_cast<int>(Below(4));
  for (int i = 0; i < count; ++i) {
    if (i > 0) clause += Chance(90) ? "," : ", ";
    if (Chance(12)) {
      clause += Pick(malformed);
    } else {
      // Names come from symbols_ when Next has set them, so the expression's symbols get values;
      // otherwise they come from the fixed list.
      clause += Pick(symbols_.empty() ? names : symbols_) + "=" + DefinitionValue();
    }
  }
  return clause;
}

std::string RequestGenerator::Malformed() {
  static constexpr std::string_view alphabet = "0123456789.+-*/^%!(),@=abexyzEPIsinlog_ \t";
  // Pieces that are not plain ASCII: multibyte characters, a lone high byte and a control byte.
  static const std::vector<std::string> oddities = {"（", "）", "中", "×", "÷", "²", "π", "\xff", "\x01", "#", "~"};
  std::string text;
  // Builds 1 to 30 pieces, each 5% of the time an oddity, otherwise one character of the alphabet.
  const int length = 1 + static_cast<int>(Below(30));
  for (int i = 0; i < length; ++i) {
    if (Chance(5)) {
      text += Pick(oddities);
    } else {
      text.push_back(alphabet[Below(alphabet.size())]);
    }
  }
  return text;
}

std::string RequestGenerator::Mutated(std::string text) {
  static constexpr std::string_view inserts = "+-*/^%!(),.@0123456789a ";
  // One to three edits. The loop stops early once the text is empty, since an edit needs a
  // position inside it.
  const int edits = 1 + static_cast<int>(Below(3));
  for (int i = 0; i < edits && !text.empty(); ++i) {
    const std::size_t at = Below(text.size());
    switch (Below(4)) {
      case 0: text.erase(at, 1); break;
      case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), inserts[Below(inserts.size())]); break;
      // Doubles the character at `at`.
      case 2: text.insert(at, 1, text[at]); break;
      // Cuts the text at `at`, dropping everything from there on.
      default: text.resize(at); break;
    }
  }
  return text;
}

std::string RequestGenerator::WithBlanks(std::string text) {
  const int blanks = 1 + static_cast<int>(Below(4));
  // Below(size+1) lets a blank land before the first character or after the last.
  for (int i = 0; i < blanks; ++i) text.insert(Below(text.size() + 1), 1, ' ');
  return text;
}

std::string RequestGenerator::Next() {
  // Cleared on every call, so symbols from an earlier request never reach Atom or
  // DefinitionsClause.
  symbols_.clear();
  const std::uint64_t kind = Below(1000);
  std::string text;
  // Out of 1000 draws: 2 give an empty request and 3 a single space. Then 55 are malformed, 10
  // long, 120 use symbols with definitions, and the rest are plain expressions.
  if (kind < 5) return kind < 2 ? "" : " ";
  if (kind < 60) return Malformed();
  if (kind < 70) return LongExpression();
  if (kind < 190) {  // an expression on symbols defined after "@@"
    static const std::vector<std::string> names = {"a", "b",   "x1", "rate_2", "Pi",           "pi",
                                                   "E", "sin", "aa", "X",      "longer_name_9"};
    const int count = 1 + static_cast<int>(Below(3));
    // Names are drawn with repetition, so one name may appear twice.
    for (int i = 0; i < count; ++i) symbols_.push_back(Pick(names));
    // The expression is built first and the clause second; both draw on the same symbols_.
    text = Expression(1 + static_cast<int>(Below(4))) + (Chance(50) ? " " : "") + DefinitionsClause();
  } else {
    text = Expression(1 + static_cast<int>(Below(5)));
  }
  // Mutation comes after the clause is appended, so it may break the clause as well as the
  // expression.
  if (Chance(8)) text = Mutated(std::move(text));
  if (Chance(8)) text = WithBlanks(std::move(text));
  return text;
}

}  // namespace tarvelo::compare

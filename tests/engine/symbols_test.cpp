/*
 * Checks SymbolTable: a reset table that holds only the four constants, the rule for symbol names,
 * adding and overwriting entries through SetSymbols and DefineSymbols, and whole-word substitution
 * through SubstituteSymbols. Each case starts from Constants(), a table just after ResetSymbols.
 * Describe renders the whole table in order, so a case checks both the count that was returned and
 * every entry afterwards. SubstituteEntryByEntry is a slow reference that the one-pass
 * substitution must match on many texts. A clause of a hundred thousand definitions checks that
 * overwritten entries keep their place.
 */
#include "engine/symbols.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/number_text.h"

namespace tarvelo {
namespace {

// What Describe gives for a freshly reset table, with FormatNumber's fifteen significant digits.
const std::string kConstants = "pi=3.14159265358979 PI=3.14159265358979 e=2.71828182845905 E=2.71828182845905";

// The whole table as "name=number text" entries in table order.
std::string Describe(const SymbolTable& table) {
  std::string out;
  for (std::size_t i = 0; i < table.Count(); ++i) {
    if (!out.empty()) out += ' ';
    // Names and values are read by the same index, so the two lists must stay aligned and as long
    // as Count().
    out += std::string(table.Name(i)) + "=" + FormatNumber(table.SymbolValues()[i]);
  }
  return out;
}

SymbolTable Constants() {
  SymbolTable table;
  table.ResetSymbols();
  return table;
}

TEST(SymbolTable, ResetHoldsTheFourConstantsOnly) {
  SymbolTable table = Constants();
  ASSERT_EQ(table.SymbolNames(), (std::vector<std::string>{"pi", "PI", "e", "E"}));
  EXPECT_EQ(table.SymbolValues(),
            (std::vector<double>{std::numbers::pi, std::numbers::pi, std::numbers::e, std::numbers::e}));
  // Exact equality: the values are the std::numbers constants, not numbers parsed back from text.
  EXPECT_EQ(table.SymbolValues()[0], 3.141592653589793);
  EXPECT_EQ(table.SymbolValues()[2], 2.718281828459045);

  // Reset drops the added "a" and also restores the overwritten "pi".
  table.DefineSymbols("a=1,pi=3");
  table.ResetSymbols();
  EXPECT_EQ(Describe(table), kConstants);
}

TEST(SymbolTable, NameRule) {
  for (const char* good : {"a", "Z", "a1", "a_b_", "Ab9_"}) {
    SCOPED_TRACE(good);
    EXPECT_TRUE(IsValidSymbolName(good));
  }
  for (const char* bad : {"", "_a", "1a", "a-b", "a b", "a.b", "\xb0\xa1", "a\xb0"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(IsValidSymbolName(bad));
  }
}

// All names are checked before anything is assigned, so one bad name rejects the whole call, even
// a name past the last value. Otherwise the names and values are paired up to the shorter list. A
// duplicate overwrites the earlier pair, and an existing name such as "E" keeps its place.
TEST(SymbolTable, SetSymbolsChecksEveryNameAndPairsUpToTheShorterList) {
  struct Case {
    std::vector<std::string> names;
    std::vector<double> values;
    int count;
    std::string table;  // the whole table afterwards
  };
  const std::vector<Case> cases = {
      {{"a", "1b"}, {1, 2}, 0, kConstants},
      {{"a", "b", "1c"}, {1, 2}, 0, kConstants},  // a name without a value is checked too
      {{"a", "b", "c"}, {1, 2}, 2, kConstants + " a=1 b=2"},
      {{"a"}, {1, 2, 3}, 1, kConstants + " a=1"},
      {{"a", "a"}, {1, 2}, 2, kConstants + " a=2"},
      {{"E", "x"}, {5, 6}, 2, "pi=3.14159265358979 PI=3.14159265358979 e=2.71828182845905 E=5 x=6"},
      {{}, {}, 0, kConstants},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    SymbolTable table = Constants();
    // The count is the number of pairs applied, so a duplicate still counts: {"a","a"} gives 2.
    EXPECT_EQ(table.SetSymbols(c.names, c.values), c.count);
    EXPECT_EQ(Describe(table), c.table);
  }
}

// Each comma-separated item is judged on its own. Empty items are ignored, and bad items are
// skipped while the rest still apply. A value must be a plain number, not a symbol or an
// expression. Names are case-sensitive, so "Pi" is a new entry. New names are appended in order of
// first appearance: "b=2,a=1,b=3" leaves b=3 before a=1 and counts 3.
TEST(SymbolTable, DefineSymbolsAcceptsAndRejects) {
  struct Case {
    const char* clause;
    int count;
    std::string table;  // the whole table afterwards
  };
  const std::vector<Case> cases = {
      {"a=1,b=2", 2, kConstants + " a=1 b=2"},
      {"pi=3", 1, "pi=3 PI=3.14159265358979 e=2.71828182845905 E=2.71828182845905"},
      {"Pi=3", 1, kConstants + " Pi=3"},
      {"a=-2", 1, kConstants + " a=-2"},
      {"a=1,b,c=3", 2, kConstants + " a=1 c=3"},
      {"a=1,", 1, kConstants + " a=1"},
      {",a=1", 1, kConstants + " a=1"},
      {"a=1,a=2", 2, kConstants + " a=2"},
      {"b=2,a=1,b=3", 3, kConstants + " b=3 a=1"},
      {"a=1,,b=.5e1", 2, kConstants + " a=1 b=5"},
      {"x=1e20", 1, kConstants + " x=1E20"},
      {"a=", 0, kConstants},
      {"ab", 0, kConstants},
      {"a=x", 0, kConstants},
      {"a=pi", 0, kConstants},
      {"a=1+1", 0, kConstants},
      {"1a=2", 0, kConstants},
      {"_a=2", 0, kConstants},
      {"a-b=2", 0, kConstants},
      {"=2", 0, kConstants},
      {"a=b=2", 0, kConstants},
      {"a=1e400", 0, kConstants},  // beyond the double range: skipped, no fault
      {"a=1e5000", 0, kConstants},
      {"", 0, kConstants},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clause);
    SymbolTable table = Constants();
    EXPECT_EQ(table.DefineSymbols(c.clause), c.count);
    EXPECT_EQ(Describe(table), c.table);
  }
}

// A match counts only when neither neighbour is an ASCII letter, digit or underscore. That is why
// "2pi", "pie" and the "e" in "1e5" stay, while non-ASCII bytes count as boundaries. A longer name
// is matched as a whole word, so "ab" is not read as "a" followed by "b". Inserted numbers use
// FormatNumber's text ("1E20"), and a negative value goes in as it is ("2*-3").
TEST(SymbolTable, SubstitutesWholeWordsOnly) {
  SymbolTable table = Constants();
  table.DefineSymbols("a=1,ab=2,sin=2,x=1e20,n=-3");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"2*pi+E", "2*3.14159265358979+2.71828182845905"},
      {"sqrt(e)", "sqrt(2.71828182845905)"},
      {"2pi", "2pi"},
      {"pi2", "pi2"},
      {"pie", "pie"},
      {"api", "api"},
      {"exp(1)", "exp(1)"},
      {"1e5", "1e5"},
      {"ab+a", "2+1"},
      {"a+ab", "1+2"},
      {"sin(1)", "2(1)"},
      {"a+1", "1+1"},
      {"x+1", "1E20+1"},
      {"2*n", "2*-3"},
      {"\xb0pi\xa1",
       "\xb0"
       "3.14159265358979\xa1"},
      {"", ""},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    std::string substituted = text;
    table.SubstituteSymbols(substituted);
    EXPECT_EQ(substituted, expected);
  }
}

// The boundary test of the reference: anything outside ASCII digits, letters and underscore ends a
// name.
bool IsNameCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Substitution as first described: entry by entry in table order, each name searched as a substring
// and replaced where both neighbours are boundaries, the search resuming after what was replaced
// or passed over.
std::string SubstituteEntryByEntry(const SymbolTable& table, std::string text) {
  for (std::size_t k = 0; k < table.Count(); ++k) {
    const std::string name(table.Name(k));
    const std::string number = FormatNumber(table.SymbolValues()[k]);
    std::size_t from = 0;
    // Trace "ab+a" for the entry "a": the match at 0 is followed by "b", so it is skipped and the
    // search goes on from 1. The match at 3 is whole and the text becomes "ab+1". The later entry
    // "ab" then gives "2+1".
    for (std::size_t at = text.find(name, from); at != std::string::npos; at = text.find(name, from)) {
      const std::size_t end = at + name.size();
      const bool whole =
          (at == 0 || !IsNameCharacter(text[at - 1])) && (end == text.size() || !IsNameCharacter(text[end]));
      if (whole) {
        text.replace(at, name.size(), number);
        // The search resumes after the inserted number, so this entry never re-scans its own
        // replacement. Later entries do scan it.
        from = at + number.size();
      } else {
        from = end;
      }
    }
  }
  return text;
}

TEST(SymbolTable, OnePassAgreesWithEntryByEntrySubstitution) {
  SymbolTable table = Constants();
  // The names include "E", "e1" and "E5", which could be found inside formatted numbers such as
  // "1E20" or "1.5E-7". The one pass must treat them exactly as the entry-by-entry reference does.
  table.DefineSymbols("a=1,ab=2,b_1=-3,sin=2,max=9,x=1e20,Pi=0.5,e1=7,E5=8,big=1.5e-7,z=-0,aa=4,A=1e-300");
  const std::vector<std::string> texts = {
      "ab+a",
      "a+ab",
      "2pi",
      "pi2",
      "pie*api",
      "exp(1)",
      "1e5",
      "1E5+E",
      "e1+e+E5",
      "sin(1)+a",
      "max(a,ab,b_1)",
      "x+x*x",
      "\xb0pi\xa1\xb0"
      "a",
      "a\x80"
      "ab\xff"
      "b_1",
      "b_1_",
      "_a+a_",
      "Pi*pi*PI",
      "1.5E-7",
      "bigbig big",
      "aaaa a aa aaa",
      "e.e",
      "E-E",
      "z-z",
      "A+A",
      "pi",
      "",
      "((a))",
      "a,a,a",
      "2.5E5E",
      "@@a=1",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    std::string onePass = text;
    table.SubstituteSymbols(onePass);
    EXPECT_EQ(onePass, SubstituteEntryByEntry(table, text));
  }
}

// n new names plus the redefined "s7" gives a count of n+1, with the four constants ahead of them
// in the table.
TEST(SymbolTable, ManyDefinitions) {
  const int n = 100000;
  std::string clause;
  for (int i = 0; i < n; ++i) clause += "s" + std::to_string(i) + "=" + std::to_string(i) + ",";
  clause += "s7=-7";
  SymbolTable table = Constants();
  EXPECT_EQ(table.DefineSymbols(clause), n + 1);
  ASSERT_EQ(table.SymbolNames().size(), static_cast<std::size_t>(n + 4));
  // Redefining "s7" at the end overwrites it at index 4+7 instead of appending it.
  EXPECT_EQ(table.SymbolNames()[4 + 7], "s7");  // overwritten in its place
  EXPECT_EQ(table.SymbolValues()[4 + 7], -7);
  // "s100000" was never defined and stays. "s7" is replaced only as the whole word, not inside a
  // longer name.
  std::string text = "s99999+s7*s0+s100000";
  table.SubstituteSymbols(text);
  EXPECT_EQ(text, "99999+-7*0+s100000");
}

}  // namespace
}  // namespace tarvelo

/*
 * Checks the built-in function table: its 42 "name(arity)" entries split from a comma text, and
 * their one-to-one match with the BuiltinFunctions array. It also checks the exact lookups, the
 * case-ignoring lookup used for dispatch, and how GetArgument picks one comma-separated field.
 * Entry i of FunctionTable and element i of BuiltinFunctions describe the same function, and
 * FindFunction returns the address of that element.
 */
#include "engine/function_table.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/arguments.h"

namespace tarvelo {
namespace {

TEST(FunctionTable, HasTheFortyTwoEntriesTrimmedInOrder) {
  const auto& table = FunctionTable();
  // The count ties the table to the comma text below. A missing or extra comma there would change
  // it.
  ASSERT_EQ(table.size(), 42u);
  EXPECT_EQ(table.front(), "sqrt(1)");
  EXPECT_EQ(table[20], "logN(2)");
  EXPECT_EQ(table[33], "sn(3)");
  EXPECT_EQ(table[34], "sqn(3)");  // followed a blank in the comma text
  EXPECT_EQ(table[39], "pdisspace(6)");
  EXPECT_EQ(table.back(), "p_planes(7)");
  for (const std::string& entry : table) {
    SCOPED_TRACE(entry);
    // No entry keeps the blank that precedes four names in the comma text.
    EXPECT_EQ(entry.find(' '), std::string::npos);
    EXPECT_EQ(entry.back(), ')');
  }
}

// The comma text the table is split from, with its blank before "sqn", "pdisspace", "p_line" and
// "p_planes", written out here as the calculator has always had it.
TEST(FunctionTable, ComesFromTheBuiltInCommaText) {
  EXPECT_EQ(FunctionTableText(),
            "sqrt(1),abs(1),exp(1),power(2),sin(1),cos(1),tan(1),arcsin(1),arccos(1),arctan(1),degrad(1),"
            "raddeg(1),costh(3),s_tria(3),s_circ(1),s_ellip(2),s_rect(2),s_poly(2),log2(1),log10(1),"
            "logN(2),ln(1),int(1),trunc(1),round(1),roundto(2),frac(1),mod(2),max(0),min(0),sum(0),avg(0),"
            "stddev(0),sn(3), sqn(3),intax(1),arcintax(1),morrep(5),pdisplanes(4), pdisspace(6), p_line(5),"
            " p_planes(7)");
  // The loop relies on both sequences having the same length and order.
  ASSERT_EQ(BuiltinFunctions().size(), FunctionTable().size());
  for (std::size_t i = 0; i < FunctionTable().size(); ++i) {
    const BuiltinFunction& function = BuiltinFunctions()[i];
    EXPECT_EQ(FunctionTable()[i], std::string(function.name) + "(" + std::to_string(function.arity) + ")");
    // The pointer compared is the array element itself, so a lookup yields the entry and not an
    // equal copy.
    EXPECT_EQ(FindFunction(function.name), &function);
  }
}

// The dispatch compares names with ASCII letters lower-cased; the lookups compare them exactly.
TEST(FunctionTable, DispatchIgnoresCaseLookupsDoNot) {
  EXPECT_EQ(FindFunctionIgnoringCase("LOGN"), FindFunction("logN"));
  EXPECT_EQ(FindFunctionIgnoringCase("Sqrt"), FindFunction("sqrt"));
  // FindFunction compares exactly, so "LOGN" matches nothing.
  EXPECT_EQ(FindFunction("LOGN"), nullptr);
  // Neither a prefix nor a longer name matches, even when case is ignored: the whole name must
  // match.
  EXPECT_EQ(FindFunctionIgnoringCase("sq"), nullptr);
  EXPECT_EQ(FindFunctionIgnoringCase("sqrtx"), nullptr);
}

TEST(FunctionTable, EveryEntryIsKnownWithItsCount) {
  for (const std::string& entry : FunctionTable()) {
    SCOPED_TRACE(entry);
    const std::size_t open = entry.find('(');
    const std::string name = entry.substr(0, open);
    EXPECT_TRUE(IsKnownFunction(name));
    // std::stoi reads the digits after "(" and stops at ")", so "p_planes(7)" yields 7.
    EXPECT_EQ(FunctionArity(name), std::stoi(entry.substr(open + 1)));
  }
}

TEST(FunctionTable, LookupsMatchNamesExactly) {
  struct Case {
    const char* name;
    bool known;
    int arity;
  };
  // An unknown name gives arity -1. A whole table entry such as "sqrt(1)", or a name with a
  // leading blank, is not a name.
  const Case cases[] = {
      {"logN", true, 2},      {"logn", false, -1}, {"LOGN", false, -1},   {"Sqrt", false, -1},
      {"power", true, 2},     {"max", true, 0},    {"p_planes", true, 7}, {"sqn", true, 3},
      {"pdisspace", true, 6}, {"p_line", true, 5}, {"morrep", true, 5},   {"", false, -1},
      {"sqrt(1)", false, -1}, {" sqn", false, -1}, {"sq", false, -1},     {"sqrtx", false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsKnownFunction(c.name), c.known);
    EXPECT_EQ(FunctionArity(c.name), c.arity);
  }
}

TEST(GetArgument, ReadsOneFieldWithBlanksRemoved) {
  struct Case {
    const char* text;
    int n;
    const char* field;
  };
  // Fields count from 1, and n of 0, a negative n or an n past the last field gives "". An empty
  // field is also "". Blanks are removed anywhere in a field, so "1 2" reads as "12".
  const Case cases[] = {
      {"1,2,3", 1, "1"},   {"1,2,3", 2, "2"}, {"1,2,3", 3, "3"},
      {"1,2,3", 4, ""},    {"1,2,3", 0, ""},  {"1,2,3", -1, ""},
      {"1,,3", 2, ""},     {"1,,3", 3, "3"},  {" 4 , 5 ", 2, "5"},
      {" 4 , 5 ", 1, "4"}, {"", 1, ""},       {"   ", 1, ""},
      {"7", 1, "7"},       {"7", 2, ""},      {"1,2,", 3, ""},
      {",2", 1, ""},       {",2", 2, "2"},    {"-1.5E-7,x", 1, "-1.5E-7"},
      {"1 2,3", 1, "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\" field " + std::to_string(c.n));
    EXPECT_EQ(GetArgument(c.text, c.n), c.field);
  }
}

TEST(GetArgument, ReadsFarFieldsOfALongText) {
  std::string text;
  // The loop builds "1,2,...,100000", and pop_back drops the trailing comma.
  for (int i = 1; i <= 100000; ++i) text += std::to_string(i) + ",";
  text.pop_back();
  EXPECT_EQ(GetArgument(text, 1), "1");
  EXPECT_EQ(GetArgument(text, 54321), "54321");
  EXPECT_EQ(GetArgument(text, 100000), "100000");
  EXPECT_EQ(GetArgument(text, 100001), "");
  // Even an n of 2147483647 is expected to give "" rather than fail.
  EXPECT_EQ(GetArgument(text, 2147483647), "");
}

}  // namespace
}  // namespace tarvelo

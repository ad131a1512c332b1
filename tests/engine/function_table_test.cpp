#include "engine/function_table.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvelo {
namespace {

TEST(FunctionTable, HasTheFortyTwoEntriesTrimmedInOrder) {
  const auto& table = FunctionTable();
  ASSERT_EQ(table.size(), 42u);
  EXPECT_EQ(table.front(), "sqrt(1)");
  EXPECT_EQ(table[20], "logN(2)");
  EXPECT_EQ(table[33], "sn(3)");
  EXPECT_EQ(table[34], "sqn(3)");  // followed a blank in the comma text
  EXPECT_EQ(table[39], "pdisspace(6)");
  EXPECT_EQ(table.back(), "p_planes(7)");
  for (const std::string& entry : table) {
    SCOPED_TRACE(entry);
    EXPECT_EQ(entry.find(' '), std::string::npos);
    EXPECT_EQ(entry.back(), ')');
  }
}

TEST(FunctionTable, EveryEntryIsKnownWithItsCount) {
  for (const std::string& entry : FunctionTable()) {
    SCOPED_TRACE(entry);
    const std::size_t open = entry.find('(');
    const std::string name = entry.substr(0, open);
    EXPECT_TRUE(IsKnownFunction(name));
    EXPECT_EQ(FunctionArity(name), std::stoi(entry.substr(open + 1)));
  }
}

TEST(FunctionTable, LookupsMatchNamesExactly) {
  struct Case {
    const char* name;
    bool known;
    int arity;
  };
  const Case cases[] = {
      {"logN", true, 2},      {"logn", false, -1},   {"LOGN", false, -1},  {"Sqrt", false, -1},
      {"power", true, 2},     {"max", true, 0},      {"p_planes", true, 7}, {"sqn", true, 3},
      {"pdisspace", true, 6}, {"p_line", true, 5},   {"morrep", true, 5},  {"", false, -1},
      {"sqrt(1)", false, -1}, {" sqn", false, -1},   {"sq", false, -1},    {"sqrtx", false, -1},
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
  const Case cases[] = {
      {"1,2,3", 1, "1"},   {"1,2,3", 2, "2"},    {"1,2,3", 3, "3"},     {"1,2,3", 4, ""},
      {"1,2,3", 0, ""},    {"1,2,3", -1, ""},    {"1,,3", 2, ""},       {"1,,3", 3, "3"},
      {" 4 , 5 ", 2, "5"}, {" 4 , 5 ", 1, "4"},  {"", 1, ""},           {"   ", 1, ""},
      {"7", 1, "7"},       {"7", 2, ""},         {"1,2,", 3, ""},       {",2", 1, ""},
      {",2", 2, "2"},      {"-1.5E-7,x", 1, "-1.5E-7"},                 {"1 2,3", 1, "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\" field " + std::to_string(c.n));
    EXPECT_EQ(GetArgument(c.text, c.n), c.field);
  }
}

TEST(GetArgument, ReadsFarFieldsOfALongText) {
  std::string text;
  for (int i = 1; i <= 100000; ++i) text += std::to_string(i) + ",";
  text.pop_back();
  EXPECT_EQ(GetArgument(text, 1), "1");
  EXPECT_EQ(GetArgument(text, 54321), "54321");
  EXPECT_EQ(GetArgument(text, 100000), "100000");
  EXPECT_EQ(GetArgument(text, 100001), "");
  EXPECT_EQ(GetArgument(text, 2147483647), "");
}

}  // namespace
}  // namespace tarvelo

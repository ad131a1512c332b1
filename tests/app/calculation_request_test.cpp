#include "app/calculation_request.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tarvelo::app {
namespace {

TEST(CleanExpressionText, LineBreaksFullWidthPunctuationAndBlanks) {
  struct Case {
    const char* text;
    const char* cleaned;
  };
  const Case cases[] = {
      {"1 + 2", "1+2"},
      {"（1+2）*3", "(1+2)*3"},
      {"max（1，2）", "max(1,2)"},
      {"1+\r\n2", "1+2"},
      {"1+\n2\r", "1+2"},
      {"a+b @@ a=1, b=2", "a+b@@a=1,b=2"},
      {"   ", ""},
      {"\r\n", ""},
      {"", ""},
      // Only the blank is removed: tabs and other white space stay for the engine to judge.
      {"1\t+ 2\v", "1\t+2\v"},
      // Chinese text and other full-width characters pass through whole.
      {"中 文＋１", "中文＋１"},
      // Characters that share the last two bytes of "（" and "）" are left alone: "Ἀ" and "༈".
      {"\xE1\xBC\x88\xE0\xBC\x89（", "\xE1\xBC\x88\xE0\xBC\x89("},
      // Invalid UTF-8 passes through byte for byte, and a mark right after it is still found.
      {"\xBC\x88 \xEF\xBC", "\xBC\x88\xEF\xBC"},
      {"\xEF\xBC\xEF\xBC\x8C\xFF", "\xEF\xBC,\xFF"},
      {"\xE4（", "\xE4("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CleanExpressionText(c.text), c.cleaned);
  }
}

TEST(CleanExpressionText, KeepsEmbeddedNulBytes) {
  const std::string text("1\0 2", 4);
  EXPECT_EQ(CleanExpressionText(text), std::string("1\0"
                                                   "2",
                                                   3));
}

TEST(Decimals, ItemsAndDigits) {
  const char* const items[] = {"无小数",  "1位小数", "2位小数", "3位小数", "4位小数",
                               "5位小数", "6位小数", "7位小数", "8位小数", "准确值"};
  ASSERT_EQ(DecimalsItems().size(), std::size(items));
  for (std::size_t k = 0; k < std::size(items); ++k) EXPECT_EQ(DecimalsItems()[k], items[k]) << k;

  struct Case {
    int index;
    int digit;
  };
  const Case cases[] = {{-1, 100}, {0, 0},  {1, -1}, {2, -2},  {3, -3},   {4, -4},  {5, -5},
                        {6, -6},   {7, -7}, {8, -8}, {9, 100}, {10, 100}, {-2, 100}};
  for (const Case& c : cases) EXPECT_EQ(DecimalsDigit(c.index), c.digit) << "index " << c.index;
}

TEST(HistoryLine, FourFormsWithTheirSeparators) {
  struct Case {
    bool success;
    const char* expression;
    std::optional<std::string_view> clause;
    const char* text;  // result or error text
    const char* line;
  };
  const Case cases[] = {
      {true, "1+2", std::nullopt, "3", "1+2 = 3"},
      {true, "a+b", "a=1,b=2", "3", "a+b@@a=1,b=2  =  3"},
      {true, "1", "", "1", "1@@  =  1"},
      {false, "1/0", std::nullopt, "除数不能为零!;", "1/0 = 出错: 除数不能为零!;"},
      {false, "", std::nullopt, "", " = 出错: "},
      {false, "a/0", "a=1", "除数不能为零!;", "a/0@@a=1  =  出错除数不能为零!;"},
      {false, "", "a=1", "", "@@a=1  =  出错"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string line = c.success ? SuccessHistoryLine(c.expression, c.clause, c.text)
                                       : FailureHistoryLine(c.expression, c.clause, c.text);
    EXPECT_EQ(line, c.line);
  }
}

}  // namespace
}  // namespace tarvelo::app

// Whatever a person types or pastes: huge, deep and garbled texts go through the whole calculation
// request and come out either as a value or as a failure with its messages, never as a crash.

#include <gtest/gtest.h>

#include <numbers>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/calculator_model.h"
#include "engine/engine.h"
#include "engine/symbols.h"

namespace tarvelo {
namespace {

class QuietView : public app::CalculatorView {
 public:
  void ShowWarning(std::string_view, std::string_view) override { ++warnings; }
  int warnings = 0;
};

std::string Repeat(std::string_view part, std::size_t times) {
  std::string out;
  out.reserve(part.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += part;
  return out;
}

// What the request's one history line holds after the cleaned text (expression and clause).
std::string RequestTail(const std::string& typed) {
  Engine engine;
  QuietView view;
  app::CalculatorModel model(engine, view);
  model.SetExpressionText(typed);
  model.Calculate();
  if (model.HistoryList().size() != 1) return "no history line";
  const std::string& line = model.HistoryList().front();
  if (!line.starts_with(model.ExpressionText())) return "the line does not start with the cleaned text";
  return line.substr(model.ExpressionText().size());
}

TEST(HostileInput, HugeAndDeepRequests) {
  // «s0+s1+...@@s0=1,s1=1,...»
  std::string uses;
  std::string clause;
  for (int i = 0; i < 100000; ++i) {
    uses += (i ? "+s" : "s") + std::to_string(i);
    clause += (i ? ",s" : "s") + std::to_string(i) + "=1";
  }
  const struct {
    const char* name;
    std::string text;
    std::string tail;  // what the history line holds after the expression
  } cases[] = {
      {"a 1 MB sum", Repeat("1+", 1 << 19) + "1", " = 524289"},
      {"the same sum in blanks and line breaks", Repeat(" 1 \r\n+", 100000) + "1", " = 100001"},
      {"100,000 nested parentheses", std::string(100000, '(') + "7" + std::string(100000, ')'), " = 7"},
      {"100,000 parentheses left open", std::string(100000, '(') + "7", " = 出错: 表达式中括弧配对有误！;"},
      {"100,000 calls of an unknown function", Repeat("foo(1)+", 100000) + "1", " = 出错: 无法识别的函数名！;"},
      {"10,000 nested calls", Repeat("sqrt(", 10000) + "1" + std::string(10000, ')'), " = 1"},
      {"10,000 nested calls, one argument short", Repeat("power(", 10000) + "2" + Repeat(",1)", 9999) + ")",
       " = 出错: 函数参数个数不符！;"},
      {"100,000 arguments", "avg(" + Repeat("3,", 99999) + "3)", " = 3"},
      {"a 1,000,000-digit whole number: beyond the extended range", "1" + std::string(999999, '0'), " = 出错: "},
      {"a 1,000,000-digit fraction: below the smallest denormal", "0." + std::string(999997, '0') + "1", " = 0"},
      {"1,000,000 leading zeros", std::string(999999, '0') + "5", " = 5"},
      {"a 1,000,000-digit exponent of zeros stays 0", "a@@a=1E" + std::string(999998, '0'), "  =  1"},
      {"a 1,000,000-digit exponent leaves digits unread", "a@@a=1E1" + std::string(999997, '0'),
       "  =  出错表达式中有无效字符;"},
      {"100,000 definitions used 100,000 times", uses + "@@" + clause, "  =  100000"},
      {"the last of 100,000 definitions overwrites", "pi*s99999@@" + clause + ",s99999=2", "  =  6.28318530717958"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RequestTail(c.text), c.tail);
  }
}

// Invalid UTF-8, control bytes, NUL, lone halves of the full-width signs, "@@" anywhere: the
// request fails with messages it knows, or succeeds with a number.
TEST(HostileInput, AnyBytesEndInAValueOrAKnownFailure) {
  const std::string texts[] = {
      std::string("1+\0"
                  "2",
                  4),
      "\xEF\xBC",  // the start of a full-width sign, cut off
      "\xEF\xBC\x88"
      "1+2"
      "\xEF",            // «（1+2» and a stray lead byte
      "(1\xEF\xBC\x89",  // «(1）»
      "\xFF\xFE"
      "1",  // a byte-order mark of UTF-16
      "\xC0\xAF"
      "2",         // an overlong "/"
      "1@@@@a=1",  // the clause starts with "@@"
      "@@@@",
      "a@@a=1@@",  // the clause «a=1@@» defines nothing
      "1\t+\v2",
      "#1",
      "~1",
      "1#2",
      "(~1)",  // the evaluator's own marks
      "sin(1)@@sin=\xEF\xBC\x88",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(testing::PrintToString(text));
    Engine engine;
    QuietView view;
    app::CalculatorModel model(engine, view);
    model.SetExpressionText(text);
    const app::RequestOutcome outcome = model.Calculate();
    ASSERT_EQ(model.HistoryList().size(), 1u);
    EXPECT_EQ(view.warnings, outcome == app::RequestOutcome::Failed ? 1 : 0);
  }

  // 1 MB of random bytes, the same every run.
  std::mt19937 generator(7);
  std::string noise(1 << 20, '\0');
  for (char& c : noise) c = static_cast<char>(generator() & 0xFF);
  const std::string tail = RequestTail(noise);
  EXPECT_TRUE(tail.starts_with(" = 出错: ") || tail.starts_with("  =  出错")) << tail.substr(0, 200);
}

// A reset skips the refill only when the table holds exactly the four constants at their values.
TEST(HostileInput, ResetAfterAnyTableGivesTheConstants) {
  const std::vector<std::string> constants{"pi", "PI", "e", "E"};
  const std::vector<double> values{std::numbers::pi, std::numbers::pi, std::numbers::e, std::numbers::e};
  SymbolTable table;
  ASSERT_EQ(table.SetSymbols({"a", "b", "c", "d"}, {1, 2, 3, 4}), 4);  // four names, none a constant
  table.ResetSymbols();
  EXPECT_EQ(table.SymbolNames(), constants);
  EXPECT_EQ(table.SymbolValues(), values);

  for (const char* clause : {"pi=3", "E=-1", "PI=3,x=1", "x=1", ""}) {
    SCOPED_TRACE(clause);
    table.DefineSymbols(clause);
    table.ResetSymbols();
    EXPECT_EQ(table.SymbolNames(), constants);
    EXPECT_EQ(table.SymbolValues(), values);
    std::string substituted = "pi+PI+e+E+x";
    table.SubstituteSymbols(substituted);
    EXPECT_EQ(substituted, "3.14159265358979+3.14159265358979+2.71828182845905+2.71828182845905+x");
  }
}

}  // namespace
}  // namespace tarvelo

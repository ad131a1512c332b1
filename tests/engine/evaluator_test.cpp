#include "engine/evaluator.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/number_text.h"

namespace tarvelo {
namespace {

// The value as number text, or "ERR:" followed by the error text.
std::string Eval(std::string_view text, std::string_view clause = {}) {
  Engine engine;
  if (!clause.empty()) engine.DefineSymbols(clause);
  double value = 0;
  std::string error;
  if (engine.Evaluate(text, value, error)) return FormatNumber(value);
  return "ERR:" + error;
}

// The postfix list of a text after sign marking, entries separated by blanks; "FAIL" when the
// conversion gives up.
std::string Postfix(std::string_view text) {
  std::string marked(text);
  MarkSigns(marked);
  TextStack postfix;
  if (!ConvertToPostfix(marked, postfix)) return "FAIL";
  std::string out;
  for (const std::string& entry : postfix.Items()) {
    if (!out.empty()) out += ' ';
    out += entry;
  }
  return out;
}

// The inner stages on a text that no validator has seen.
std::string EvalUnchecked(std::string_view text) {
  std::string marked(text);
  MarkSigns(marked);
  TextStack postfix;
  if (!ConvertToPostfix(marked, postfix)) return "FAIL";
  std::string error;
  ErrorState errors(error);
  double value = 0;
  if (EvaluatePostfix(postfix, errors, value)) return FormatNumber(value);
  return "ERR:" + error;
}

// A hand-made postfix list evaluated.
std::string EvalList(const std::vector<std::string>& entries) {
  TextStack postfix;
  for (const std::string& entry : entries) postfix.Push(entry);
  std::string error;
  ErrorState errors(error);
  double value = 0;
  if (EvaluatePostfix(postfix, errors, value)) return FormatNumber(value);
  return "ERR:" + error;
}

struct Case {
  const char* text;
  const char* expected;
};

void ExpectAll(const std::vector<Case>& cases, std::string (*run)(std::string_view)) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(run(c.text), c.expected);
  }
}

std::string EvalText(std::string_view text) { return Eval(text); }

TEST(OperatorPriority, FollowsTheTable) {
  const std::string_view chars = "#(,+-*/~^!%)a_1";
  const int priorities[] = {0, 1, 2, 3, 3, 5, 5, 7, 9, 9, 9, 10, -1, -1, -1};
  for (std::size_t i = 0; i < chars.size(); ++i) {
    SCOPED_TRACE(chars[i]);
    EXPECT_EQ(OperatorPriority(chars[i]), priorities[i]);
  }
}

TEST(MarkSigns, JudgesEachSignByTheCharacterBeforeMarking) {
  const std::vector<Case> cases = {
      {"-2", "~2"},     {"+2", "2"},        {"(--3)", "(~~3)"},
      {"2--3", "2-~3"}, {"2+-+3", "2+~3"},  {"--3", "~~3"},
      {"2*-3", "2*~3"}, {"2^-2", "2^~2"},   {"max(1,-2)", "max(1,~2)"},
      {"5!-3", "5!-3"}, {"50%+1", "50%+1"}, {"(1)-2", "(1)-2"},
      {"+-+", "~"},     {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    MarkSigns(text);
    EXPECT_EQ(text, c.expected);
  }
}

TEST(ConvertToPostfix, OrdersEntriesByPriorityAndAssociativity) {
  ExpectAll(
      {
          {"sin(1)+(-2+(3-4))*20%", "1 sin 2 ~ 3 4 - + 20 % * +"},
          {"max(1,2,3)", "1 2 3 , , max"},
          {"-sin(1)", "1 sin ~"},
          {"2^3^2", "2 3 ^ 2 ^"},
          {"-2^2", "2 ~ 2 ^"},
          {"1+50%", "1 50 % +"},
          {"2^3%", "2 3 % ^"},
          {"-(2+3)*2", "2 3 + ~ 2 *"},
          {"1+2*3-4/2", "1 2 3 * + 4 2 / -"},
          {"max(1,-2)", "1 2 ~ , max"},
          {"log2(max(2,3))", "2 3 , max log2"},
          {"f_1(x2)+.5", "x2 f_1 .5 +"},
      },
      Postfix);
}

TEST(ConvertToPostfix, SurvivesTextsThatNoValidatorPassed) {
  ExpectAll(
      {
          {")", "FAIL"},  // would take away the "#" at the bottom
          {"1)", "FAIL"},
          {"(1))+2", "FAIL"},
          {"(1", "1 ("},     // the open "(" reaches the list at the end
          {"1#2", "1"},      // a "#" ends the conversion
          {"a+1", "1 + a"},  // a name with no "(" waits on the stack to the end
          {",,", ", ,"},
          {"", ""},
          {"\xb0\xa1"
           "1$2",
           "1 2"},  // other bytes are passed over
      },
      Postfix);
}

TEST(Evaluate, ArithmeticSignsAndPostfixOperators) {
  ExpectAll(
      {
          {"sin(1)+(-2+(3-4))*20%", "0.241470984807897"},
          {"15!", "1307674368000"},
          {"(2+3)!", "120"},
          {"5!!", "6.68950291344913E198"},
          {"150!", "5.71338395644586E262"},  // rounded at every step, one above the exact text
          {"2^3^2", "64"},
          {"2*3^2", "18"},
          {"-2^2", "4"},
          {"2^-2", "0.25"},
          {"0.5^-1", "2"},
          {"7-2-1", "4"},
          {"8/2/2", "2"},
          {"1+2*3-4/2", "5"},
          {"-(2+3)*2", "-10"},
          {"3-(-2)", "5"},
          {"2*-3", "-6"},
          {"2--3", "5"},
          {"2+-+3", "-1"},
          {"--3", "3"},
          {"-2*-2", "4"},
          {"-0", "0"},
          {"50%%", "0.005"},
          {"1+50%", "1.5"},
          {"10%*10", "1"},
          {"(1+2)%", "0.03"},
          {"3!%", "0.06"},
          {"2^3%", "1.02101212570719"},
          {"5!-3", "117"},
          {"1/3*3", "0.999999999999999"},  // every intermediate is a 15-digit text
          {"2/3*3", "2"},
          {"0.1+0.2", "0.3"},
          {"100000*100000*100000", "1E15"},
          {"123456789012345678", "1.23456789012346E17"},
          {"007", "7"},
          {"1.234567890123455", "1.23456789012345"},    // the result is read back as a double
          {"-1.234567890123455", "-1.23456789012346"},  // "~" writes the extended value itself
          {" 1 +  2 ", "3"},
          {"max(1,-2)", "1"},
          {"-sin(1)", "-0.841470984807897"},
          {"2*pi+E", "9.00146713563863"},
          {"a+b", "ERR:表达式中有无效字符;"},
      },
      EvalText);
}

TEST(Evaluate, ReportsAndFaults) {
  ExpectAll(
      {
          {"0!", "ERR:阶乘计算只能为整数，范围1至150!;"},
          {"151!", "ERR:阶乘计算只能为整数，范围1至150!;"},
          {"2.5!", "ERR:阶乘计算只能为整数，范围1至150!;"},
          {"-3!", "ERR:阶乘计算只能为整数，范围1至150!;"},
          {"1/0", "ERR:除数不能为零!;"},
          {"0/-0", "ERR:除数不能为零!;"},
          {"1/(2-2)+sqrt(-1)", "ERR:除数不能为零!;"},  // the evaluation stops at the first report
          {"sqrt(-1)", "ERR:根号内必须为正数!;"},
          {"10^300*10^10", "ERR:"},  // overflow when the product is stored as a double
          {"(-1)^0.5", "ERR:"},      // invalid operation
          {"0^-1", "ERR:"},          // division by zero inside the power, not the "/" message
          {"power(10,400)", "ERR:"},
          {"", "ERR:"},
          {"   ", "ERR:"},
          {"*2", "ERR:表达式中首字符有误！;"},  // the validator's messages come back as they are
          {"2pi", "ERR:表达式中有无效字符;"},
      },
      EvalText);
}

TEST(Evaluate, SymbolsOfTheCalculation) {
  EXPECT_EQ(Eval("a+b", "a=1,b=2"), "3");
  EXPECT_EQ(Eval("pi", "pi=3"), "3");
  EXPECT_EQ(Eval("PI", "pi=3"), "3.14159265358979");
  EXPECT_EQ(Eval("sin(1)", "sin=2"), "ERR:表达式中括弧前后有误！;表达式中括弧配对有误！;");
  EXPECT_EQ(Eval("a+1", "a=1e20"), "ERR:表达式中有无效字符;");
}

TEST(Evaluate, ValueIsTheFifteenDigitTextAndIsLeftAloneOnFailure) {
  Engine engine;
  double value = 0;
  std::string error = "stale";
  ASSERT_TRUE(engine.Evaluate("1/3", value, error));
  EXPECT_EQ(value, 0.333333333333333);  // not the double nearest to one third
  EXPECT_EQ(error, "");

  value = 42;
  error = "stale";
  EXPECT_FALSE(engine.Evaluate("1/0", value, error));
  EXPECT_EQ(value, 42);
  EXPECT_EQ(error, "除数不能为零!;");
  EXPECT_FALSE(engine.Evaluate("10^300*10^10", value, error));
  EXPECT_EQ(value, 42);
  EXPECT_EQ(error, "");
}

TEST(EvaluatePostfix, MissingOperandsAreLostQuietly) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"9", "+", "4"}, "4"},  // "+" took the 9 and found no left operand
      {{"+"}, "ERR:"},         // nothing left: an empty stack at the end
      {{"1", ",", "2"}, "2"},  // the same for ","
      {{",", "3"}, "3"},
      {{"~", "%", "!", "5"}, "5"},  // one-operand entries on an empty stack do nothing
      {{"1", "2", "3", ",", ",", "max"}, "3"},
      {{"1", "2", ",", "3", ",", "sum"}, "6"},  // joins read left to right either way
      {{"1", "2", ",", "5", "-"}, "ERR:"},      // an argument list is no number: a fault
      {{"1", "2", ","}, "ERR:"},
      {{"sin"}, "ERR:无法识别的函数！;"},  // a known name with nothing to take
      {{"1", "nosuch"}, "ERR:无法识别的函数！;"},
      {{"1", "("}, "ERR:表达式有无效字符;"},
      {{"1", ""}, "ERR:表达式有无效字符;"},
      {{"1", "x1", "2"}, "ERR:无法识别的函数！;"},
      {{"1e"}, "1"},  // a number entry is read only when an operator needs it
      {{"1", "1e5x", "+"}, "ERR:"},
      {{}, "ERR:"},
  };
  for (const auto& [entries, expected] : cases) {
    std::string trace;
    for (const std::string& e : entries) trace += e + " ";
    SCOPED_TRACE(trace);
    EXPECT_EQ(EvalList(entries), expected);
  }
}

TEST(EvaluatePostfix, UncheckedTextsFailCleanly) {
  ExpectAll(
      {
          {"(1", "ERR:表达式有无效字符;"},
          {"1)", "FAIL"},
          {"a+1", "ERR:无法识别的函数！;"},
          {"(1,2)", "ERR:"},
          {"1,2", "ERR:"},
          {"1#+", "1"},
          {"1.2.3", "ERR:"},
          {"((((", "ERR:表达式有无效字符;"},
          {"~~", "ERR:"},
          {"sin()", "ERR:无法识别的函数！;"},
          {"max(,)", "ERR:无法识别的函数！;"},
          {"", "ERR:"},
      },
      EvalUnchecked);
}

// Sizes far beyond what anyone types: each must come out right, with no deep recursion.
TEST(Evaluate, LargeTexts) {
  const int n = 100000;
  std::string sum = "1";
  for (int i = 1; i < n; ++i) sum += "+1";
  EXPECT_EQ(Eval(sum), "100000");

  const std::string nested = std::string(n, '(') + "2" + std::string(n, ')');
  EXPECT_EQ(Eval(nested), "2");

  std::string negated;
  for (int i = 0; i < n; ++i) negated += "-(";
  negated += "3" + std::string(n, ')');
  EXPECT_EQ(Eval(negated), "3");  // an even number of minus signs

  std::string calls;
  for (int i = 0; i < n; ++i) calls += "abs(-1)+";
  calls += "0";
  EXPECT_EQ(Eval(calls), "100000");

  const int depth = 10000;
  std::string deep;
  for (int i = 0; i < depth; ++i) deep += "abs(";
  deep += "-4" + std::string(depth, ')');
  EXPECT_EQ(Eval(deep), "4");

  std::string arguments = "sum(1";
  for (int i = 1; i < 250000; ++i) arguments += ",1";
  arguments += ")";
  EXPECT_EQ(Eval(arguments), "250000");
}

// Sine, cosine and tangent are the true ones of the extended argument, however large, and every
// digit a number text shows is correctly rounded from the exact binary value. Checked against bc
// at 80 digits (sin(PI) is the sine of the extended value nearest to 3.14159265358979).
TEST(Evaluate, GivesTrueTrigonometryAndExactlyRoundedTexts) {
  const struct {
    const char* text;
    const char* value;
  } cases[] = {
      {"sin(PI)", "3.23846172363807E-15"},
      {"cos(PI/2)", "-3.38078429703236E-15"},
      {"tan(1.5707963267949)", "-295789353043847"},
      {"sin(123456789)", "0.990114751802035"},
      {"sin(10^18)", "-0.992969320740405"},
      {"tan(9223372036854775807)", "0.625551743624182"},
      // Digits 16 to 18 next to 500: one rounding from the exact value decides.
      {"73.8011-e", "71.0828181715409"},
      {"5741819076337045339679", "5.74181907633704E21"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace tarvelo

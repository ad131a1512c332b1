/*
 * Checks ValidateExpression and ValidatorWorkingCopy with the standard character sets. Validate
 * seeds the error text with "stale;", so every case also shows that the text is replaced. Accepted
 * texts are compared against the working copy that the later checks judge. In that copy, function
 * calls become "(1)*(" with their argument commas turned into "*", "!", "^" and "%" are rewritten,
 * and blanks are removed. Rejected texts must give the exact semicolon-terminated messages of a
 * single phase. Inputs a hundred thousand levels deep check that the outcome does not depend on
 * the depth.
 */
#include "engine/validator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tarvelo {
namespace {

// Built once and shared. The test of given sets copies it before changing it.
const CharacterSets kSets = CharacterSets::Standard();

std::string Repeat(std::string_view part, std::size_t times) {
  std::string out;
  out.reserve(part.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += part;
  return out;
}

// The validator's verdict and messages; errorText starts stale to show that it is emptied.
struct Verdict {
  bool ok;
  std::string errors;
};
Verdict Validate(std::string_view text) {
  std::string errors = "stale;";
  const bool ok = ValidateExpression(text, errors, kSets);
  return {ok, errors};
}

TEST(CharacterSets, StandardHoldsTheFourOperatorsAndTheTenDigits) {
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    SCOPED_TRACE(byte);
    // Only these four operators pass the set. "^", "%", "!" and a call's commas must therefore
    // already be rewritten in the working copy before the character check.
    EXPECT_EQ(kSets.OperatorChars.test(byte), c == '*' || c == '+' || c == '-' || c == '/');
    EXPECT_EQ(kSets.DigitChars.test(byte), c >= '0' && c <= '9');
  }
}

TEST(Validator, AcceptsWellFormedTextsAndRewritesThemToPlainArithmetic) {
  struct Case {
    const char* text;
    const char* copy;  // what the checks after the function names judge
  };
  // Worked rewrites: "sin(1)" becomes "(1)*(1)", "15!" becomes "15*(1*1)", "20%" becomes
  // "20/(100)", and "max(1,2,3,4,5)" becomes "(1)*(1*2*3*4*5)".
  const Case cases[] = {
      {"sin(1)+(-2+(3-4))*20%", "(1)*(1)+(-2+(3-4))*20/(100)"},
      {"15!", "15*(1*1)"},
      {"2^3", "2*3"},
      {"50%%", "50/(100)/(100)"},
      {"log2(max(2,3))", "(1)*((1)*(2*3))"},
      {"max(1,2,3,4,5)", "(1)*(1*2*3*4*5)"},  // a count of 0 takes any number of arguments
      {"logN(8,2)", "(1)*(8*2)"},
      {"s_tria(3,4,5)", "(1)*(3*4*5)"},
      {"power(max(1,2),3)", "(1)*((1)*(1*2)*3)"},  // the inner commas belong to the inner call
      // Every call counts its own commas.
      {"power(2,3)+power(2,3)", "(1)*(2*3)+(1)*(2*3)"},
      {"max(power(2,3),1)", "(1)*((1)*(2*3)*1)"},
      {"max(1,2)+sin(1)", "(1)*(1*2)+(1)*(1)"},
      {"-sin(1)", "-(1)*(1)"},
      {" 1 + 2 ", "1+2"},
      {"-2", "-2"},
      {"+2", "+2"},
      {"2*-3", "2*-3"},
      {"2--3", "2--3"},
      {"2+-+3", "2+-+3"},
      {"(-2)*(+3)", "(-2)*(+3)"},
      {"1.5+2.5", "1.5+2.5"},  // the previous point is held across numbers
      {"0.5", "0.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Verdict v = Validate(c.text);
    EXPECT_TRUE(v.ok);
    EXPECT_EQ(v.errors, "");
    std::string errors;
    // The copy is produced again separately, with its own error text, and compared exactly.
    EXPECT_EQ(ValidatorWorkingCopy(c.text, errors), std::optional<std::string>(c.copy));
  }
}

// Once a phase reports, the later phases add nothing. One phase may still report several messages,
// one for each position it rejects, as "2()" shows.
TEST(Validator, RejectsWithTheMessagesOfOnePositionOfOnePhase) {
  struct Case {
    const char* text;
    const char* errors;
  };
  const Case cases[] = {
      // Function names.
      {"x(2)", "无法识别的函数名！;"},
      {"SIN(1)", "无法识别的函数名！;"},
      {"logn(8,2)", "无法识别的函数名！;"},
      {"sin(1)+x(2)", "无法识别的函数名！;"},
      {"a+sin(1)", "函数名有误;无法识别的函数名！;"},  // the candidate runs from "a" to the "("
      {"a+b+sin(1)", "函数名有误;无法识别的函数名！;"},
      {"sin(1,2)", "函数参数个数不符！;"},
      {"power(2)", "函数参数个数不符！;"},
      {"sin(1", "函数参数个数不符！;"},
      {"sin(max(1,2),3)", "函数参数个数不符！;"},
      {"power(2,3)+sin(1,2)", "函数参数个数不符！;"},
      // Character set.
      {"x+1", "表达式中有无效字符;"},
      {"max((1,2),3)", "表达式中有无效字符;"},  // that comma is not the call's own
      {"1,2", "表达式中有无效字符;"},
      {"1\t+2", "表达式中有无效字符;"},  // only " " is a blank
      {"1＋2", "表达式中有无效字符;"},
      {"sin(1)x", "表达式中有无效字符;"},
      // Parentheses.
      {"sin()", "表达式中括弧前后有误！;表达式中括弧配对有误！;"},
      {"2(3)", "表达式中括弧前后有误！;表达式中括弧配对有误！;"},
      {"(1+2)3", "表达式中括弧前后有误！;"},
      {"2()", "表达式中括弧前后有误！;表达式中括弧前后有误！;表达式中括弧配对有误！;"},
      {"2sin(1)", "表达式中括弧前后有误！;表达式中括弧配对有误！;"},
      {"1)", "表达式中括弧有误！;表达式中括弧配对有误！;"},
      {")(", "表达式中括弧有误！;表达式中括弧配对有误！;"},
      {"(1", "表达式中括弧配对有误！;"},
      {"!5", "表达式中括弧前后有误！;"},  // before the first-character rule
      {"(*2)", "表达式中括弧前后有误！;表达式中括弧配对有误！;"},
      // First and last characters, operator neighbours.
      {"*2", "表达式中首字符有误！;"},
      {"2+", "表达式中尾字符有误！;"},
      {"*", "表达式中首字符有误！;表达式中尾字符有误！;"},
      {"2*/3", "表达式中运算符前后有误！;"},
      {"2+*3", "表达式中运算符前后有误！;"},
      {"2.+3", "表达式中运算符前后有误！;"},
      {"1+.5", "表达式中运算符前后有误！;"},
      {"2^^3", "表达式中运算符前后有误！;"},
      {"sum(1,,2)", "表达式中运算符前后有误！;"},
      // Decimal points.
      {".5", "表达式中小数点出现在首尾！;"},
      {"1..2", "表达式中小数点相邻有误！;"},
      {"1.2.3", "表达式中小数点有误！;"},
      {"1..", "表达式中小数点出现在首尾！;表达式中小数点相邻有误！;"},
      {"2.5.", "表达式中小数点出现在首尾！;表达式中小数点有误！;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Verdict v = Validate(c.text);
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.errors, c.errors);
  }
}

TEST(Validator, EmptyTextFailsWithoutAMessage) {
  // Empty or blank-only text is rejected silently: the error text is emptied and the copy is
  // absent.
  for (const char* text : {"", "   "}) {
    SCOPED_TRACE(text);
    const Verdict v = Validate(text);
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.errors, "");
    std::string errors = "stale;";
    EXPECT_EQ(ValidatorWorkingCopy(text, errors), std::nullopt);
    EXPECT_EQ(errors, "");
  }
}

TEST(Validator, WorkingCopyStopsAtAFunctionNameThatReported) {
  std::string errors;
  // The name phase reported, so no copy is made.
  EXPECT_EQ(ValidatorWorkingCopy("sin(1)+power(2)", errors), std::nullopt);
  EXPECT_EQ(errors, "函数参数个数不符！;");
  // Later phases are not the copy's concern.
  EXPECT_EQ(ValidatorWorkingCopy("x+1", errors), std::optional<std::string>("x+1"));
  EXPECT_EQ(errors, "");
}

TEST(Validator, JudgesWithTheCharacterSetsItIsGiven) {
  CharacterSets noDigits = kSets;
  // With no digits in the set, "1+2" fails the character check. The verdict follows the sets that
  // are passed in.
  noDigits.DigitChars.reset();
  std::string errors;
  EXPECT_FALSE(ValidateExpression("1+2", errors, noDigits));
  EXPECT_EQ(errors, "表达式中有无效字符;");
}

// Deep nesting and long runs must neither exhaust the stack nor change the outcome.
TEST(Validator, HandlesDeepNestingAndLongRuns) {
  // Deep enough that per-level recursion would risk the stack, and the expected copies scale with
  // n.
  constexpr std::size_t n = 100000;
  struct Case {
    std::string text;
    std::optional<std::string> copy;
    const char* errors;
  };
  const Case cases[] = {
      {Repeat("sin(", n) + "1" + Repeat(")", n), Repeat("(1)*(", n) + "1" + Repeat(")", n), ""},
      {Repeat("max(1,", n) + "1" + Repeat(")", n), Repeat("(1)*(1*", n) + "1" + Repeat(")", n), ""},
      {Repeat("sin(1)+", n) + "1", Repeat("(1)*(1)+", n) + "1", ""},
      {Repeat("sin(", n) + "1" + Repeat(")", n - 1), std::nullopt, "函数参数个数不符！;"},
      {"a" + Repeat("+1", n) + "+sin(1)", std::nullopt, "函数名有误;无法识别的函数名！;"},
      {Repeat("(", n) + "1" + Repeat(")", n) + ")", Repeat("(", n) + "1" + Repeat(")", n + 1),
       "表达式中括弧有误！;表达式中括弧配对有误！;"},
  };
  for (const Case& c : cases) {
    // Only the first 20 characters go into the trace, to keep failure output short.
    SCOPED_TRACE(c.text.substr(0, 20));
    const Verdict v = Validate(c.text);
    // A case is expected to pass exactly when its expected message list is empty.
    EXPECT_EQ(v.ok, c.errors[0] == '\0');
    EXPECT_EQ(v.errors, c.errors);
    std::string errors;
    EXPECT_EQ(ValidatorWorkingCopy(c.text, errors), c.copy);
  }
}

}  // namespace
}  // namespace tarvelo

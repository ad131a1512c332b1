/*
 * Checks ParseCommandLine against tables of argument lists: options may come before, between or
 * after expressions, "--" ends option parsing, and each usage error yields one exact message. The
 * version and usage texts are checked last.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvelo::cli {
namespace {

// Takes the vector by value so each call can pass a braced list of literals directly.
ParsedCommandLine Parse(std::vector<std::string_view> args) { return ParseCommandLine(args); }

TEST(CommandLine, OptionsAndExpressionsInAnyOrder) {
  struct Case {
    std::vector<std::string_view> args;
    int decimals;
    bool terse;
    std::vector<std::string> expressions;
  };
  // Rows with no -d expect -1. "-d0" then "--decimals=9" gives 9, so a later choice overrides an
  // earlier one. A lone "-" and an empty argument are taken as expressions. After the first "--",
  // even "-t" and a second "--" are expressions.
  const Case cases[] = {
      {{}, -1, false, {}},
      {{"1+2", "-t", "2*3"}, -1, true, {"1+2", "2*3"}},
      {{"-d", "2", "2/3"}, 2, false, {"2/3"}},
      {{"--decimals", "-1", "--terse"}, -1, true, {}},
      {{"-d0", "--decimals=9", "x"}, 9, false, {"x"}},  // the last choice counts
      {{"-", "", "1"}, -1, false, {"-", "", "1"}},
      {{"--", "-2^2", "-t", "--"}, -1, false, {"-2^2", "-t", "--"}},
      {{"-d", "3", "--", "-d", "4"}, 3, false, {"-d", "4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ParsedCommandLine parsed = Parse(c.args);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.decimals, c.decimals);
    EXPECT_EQ(parsed.options.terse, c.terse);
    EXPECT_EQ(parsed.options.expressions, c.expressions);
    EXPECT_FALSE(parsed.options.help);
    EXPECT_FALSE(parsed.options.version);
  }
  // -h sets help even when it follows an expression.
  EXPECT_TRUE(Parse({"1", "-h"}).options.help);
  EXPECT_TRUE(Parse({"--help"}).options.help);
  EXPECT_TRUE(Parse({"--version"}).options.version);
}

TEST(CommandLine, UsageErrorsSayWhatWasWrong) {
  struct Case {
    std::vector<std::string_view> args;
    const char* error;
  };
  // An argument that starts with '-' and is not a known option is refused, even a negative
  // expression such as "-2^2". A decimals value must be exactly -1 or a single digit, so "+1",
  // "1.0", "10" and an empty value all fail.
  const Case cases[] = {
      {{"-x"}, "unknown option '-x' (put -- before an expression that starts with '-')"},
      {{"1", "-2^2"}, "unknown option '-2^2' (put -- before an expression that starts with '-')"},
      {{"--terse=1"}, "unknown option '--terse=1' (put -- before an expression that starts with '-')"},
      {{"-d"}, "option '-d' needs a value"},
      {{"1", "--decimals"}, "option '--decimals' needs a value"},
      {{"-d", "10"}, "decimals must be -1 or 0 to 9, not '10'"},
      {{"-d", "-2"}, "decimals must be -1 or 0 to 9, not '-2'"},
      {{"--decimals="}, "decimals must be -1 or 0 to 9, not ''"},
      {{"-d", "+1"}, "decimals must be -1 or 0 to 9, not '+1'"},
      {{"-d1.0"}, "decimals must be -1 or 0 to 9, not '1.0'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(Parse(c.args).error, c.error);
  }
}

TEST(CommandLine, VersionAndUsageTexts) {
  EXPECT_EQ(VersionText(), "tarvelo-cli 2.6.0");
  EXPECT_TRUE(UsageText().starts_with(std::string(Synopsis()) + "\n"));
  EXPECT_NE(UsageText().find("9 准确值"), std::string::npos);
}

}  // namespace
}  // namespace tarvelo::cli

/*
 * Tests the calculator model through a view that logs every callback together with what the model
 * shows at that moment, so the tests check the order of notifications as well as the final state
 * of the boxes and the list. The model switches between two views of its list: the help lines it
 * starts in and the history of requests. Calculate, ToggleHelp, Clear and Recall move between them
 * and report through the view. Each fixture test gets a fresh engine, view and model. The view's
 * back pointer must be set before the model makes its first call.
 */
#include "app/calculator_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/calculation_request.h"
#include "app/help_text.h"
#include "engine/engine.h"

namespace tarvelo::app {
namespace {

// Logs every call in order, with what a window would show at that moment.
class RecordingView : public CalculatorView {
 public:
  // Reads the box after the change, so the entry shows the replaced text rather than the old one.
  void ExpressionReplaced() override { log.push_back("expression " + model->ExpressionText()); }
  void ResultChanged() override { log.push_back("result " + model->ResultText()); }
  // Logs the line count after the reset: 36 when the help lines are back, or the history's size
  // when the history is shown.
  void ListReset() override { log.push_back("reset " + std::to_string(model->LineCount())); }
  // Logs the last line, so the model must put the line in the list before it calls this.
  void LineAppended() override { log.push_back("append " + model->Line(model->LineCount() - 1)); }
  // Besides the caption and text, this records the result box and line count at the moment of the
  // warning. That is how the failure test shows the line is appended first, then the warning, and
  // only then the emptied result.
  void ShowWarning(std::string_view text, std::string_view caption) override {
    log.push_back("warning " + std::string(caption) + " " + std::string(text) + " | result " + model->ResultText() +
                  " | lines " + std::to_string(model->LineCount()));
  }

  // Left null until the fixture sets it; every callback dereferences it.
  const CalculatorModel* model = nullptr;
  std::vector<std::string> log;
};

class CalculatorModelTest : public ::testing::Test {
 protected:
  // The members are built in the order engine, view, model, so the model gets a finished view;
  // only the back pointer is filled in here.
  CalculatorModelTest() { view.model = &model; }

  RequestOutcome Calculate(const std::string& text) {
    model.SetExpressionText(text);
    return model.Calculate();
  }
  // Makes history lines from a few requests, then forgets the calls they made.
  void MakeHistory(std::initializer_list<const char*> texts) {
    // Each text adds one history line. The log is then emptied so a test's expectations see only
    // the calls of the step under test.
    for (const char* text : texts) Calculate(text);
    view.log.clear();
  }
  std::vector<std::string> ListLines() const {
    std::vector<std::string> lines;
    // Reads through LineCount and Line, which give the list as currently shown (help or history).
    // HistoryList holds the history whichever view is shown.
    for (std::size_t k = 0; k < model.LineCount(); ++k) lines.push_back(model.Line(k));
    return lines;
  }

  // Shared by every request in one test, so the symbols of one request could leak into the next if
  // the model did not reset them.
  Engine engine;
  RecordingView view;
  CalculatorModel model{engine, view};
};

using Log = std::vector<std::string>;

TEST(HelpText, LinesAsLaidOut) {
  const auto& lines = HelpLines();
  const std::string stars(64, '*');
  EXPECT_EQ(lines[0], stars);
  EXPECT_EQ(lines[35], stars);

  // Counts the leading blanks of a line; for a line of stars that is 0.
  auto leading = [](std::string_view line) { return line.find_first_not_of(' '); };
  // One indent per help line, 36 in all, matching kHelpLineCount.
  const int indents[kHelpLineCount] = {0,  0, 1,  1,  1,  18, 1, 1,  4,  4,  18, 18, 18, 4,  4, 18, 18, 18,
                                       18, 4, 18, 18, 18, 18, 4, 18, 18, 18, 4,  18, 4,  18, 1, 0,  0,  0};
  for (int k = 0; k < kHelpLineCount; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(leading(lines[k]), static_cast<std::size_t>(indents[k]));
  }

  // The runs of more than one blank inside a line: line number and length, in order.
  std::vector<std::pair<int, std::size_t>> runs;
  for (int k = 0; k < kHelpLineCount; ++k) {
    const std::string_view line = lines[k];
    // Scanning starts after the indent, so leading blanks are not counted as a run.
    std::size_t at = leading(line);
    while ((at = line.find("  ", at)) != std::string_view::npos) {
      const std::size_t end = line.find_first_not_of(' ', at);
      // Records the 1-based line number and the run's length; the next search resumes at the run's
      // end.
      runs.emplace_back(k + 1, end - at);
      at = end;
    }
  }
  const std::vector<std::pair<int, std::size_t>> expected = {{9, 4},  {10, 5}, {11, 3}, {21, 5},
                                                             {22, 3}, {23, 3}, {24, 3}, {29, 5}};
  EXPECT_EQ(runs, expected);
  EXPECT_EQ(lines[8].substr(4, 15 + 4), "统计函数：    ");
  EXPECT_EQ(lines[4], " 3、参数符号计算，示例：a+b @@a=1,b=2 结算结果为3");
  // The numbering repeats " 5、", as it always has.
  EXPECT_EQ(lines[7].substr(0, 5), " 5、");
  EXPECT_EQ(lines[32].substr(0, 5), " 5、");
}

TEST_F(CalculatorModelTest, StartsInTheHelpViewWithEmptyBoxes) {
  EXPECT_TRUE(model.HelpShown());
  EXPECT_TRUE(model.HistoryList().empty());
  EXPECT_EQ(model.ExpressionText(), "");
  EXPECT_EQ(model.ResultText(), "");
  EXPECT_EQ(model.DecimalsIndex(), -1);
  ASSERT_EQ(model.LineCount(), static_cast<std::size_t>(kHelpLineCount));
  for (int k = 0; k < kHelpLineCount; ++k) EXPECT_EQ(model.Line(k), HelpLines()[k]);
  // Line checks its index and throws past the last help line.
  EXPECT_THROW(model.Line(kHelpLineCount), std::out_of_range);
}

TEST_F(CalculatorModelTest, RequestsGiveTheirLineResultAndCleanedText) {
  struct Case {
    const char* text;
    RequestOutcome outcome;
    const char* cleaned;
    const char* result;
    const char* line;
  };
  const auto ok = RequestOutcome::Succeeded;
  const auto failed = RequestOutcome::Failed;
  // The cases run in order on one model, each adding one line. A box of blanks is a Failed request
  // with an empty message, not an Empty one: emptiness is judged before cleaning. A clause gives
  // the "  =  " separator, even an empty one as in "1@@".
  const Case cases[] = {
      {"1 + 2", ok, "1+2", "3", "1+2 = 3"},
      {"（1+2）*3", ok, "(1+2)*3", "9", "(1+2)*3 = 9"},
      {"max（1，2）", ok, "max(1,2)", "2", "max(1,2) = 2"},
      {"1+\r\n2", ok, "1+2", "3", "1+2 = 3"},
      {"a+b @@ a=1, b=2", ok, "a+b@@a=1,b=2", "3", "a+b@@a=1,b=2  =  3"},
      {"1@@", ok, "1@@", "1", "1@@  =  1"},
      {"a @@a=1,b=2@@", ok, "a@@a=1,b=2@@", "1", "a@@a=1,b=2@@  =  1"},
      {"1/0", failed, "1/0", "", "1/0 = 出错: 除数不能为零!;"},
      {"@@a=1", failed, "@@a=1", "", "@@a=1  =  出错"},
      {"   ", failed, "", "", " = 出错: "},
      {"\r\n", failed, "", "", " = 出错: "},
      // Symbols live for one request only.
      {"a", failed, "a", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::size_t before = model.HistoryList().size();
    EXPECT_EQ(Calculate(c.text), c.outcome);
    EXPECT_EQ(model.ExpressionText(), c.cleaned);
    EXPECT_EQ(model.ResultText(), c.result);
    ASSERT_EQ(model.HistoryList().size(), before + 1);
    // A null line leaves that line unchecked; only its count is checked.
    if (c.line) {
      EXPECT_EQ(model.HistoryList().back(), c.line);
    }
    EXPECT_FALSE(model.HelpShown());
  }
}

TEST_F(CalculatorModelTest, EachDecimalsChoiceShapesTheResultAndItsLine) {
  struct Case {
    const char* text;
    int decimals;
    const char* result;
  };
  // Indexes 0 to 8 round to that many places, e.g. index 2 maps to digit -2 and gives 0.67.
  // Indexes -1 and 9 show the unrounded 15-significant-digit text.
  const Case cases[] = {
      {"2/3", -1, "0.666666666666667"},
      {"2/3", 0, "1"},
      {"2/3", 1, "0.7"},
      {"2/3", 2, "0.67"},
      {"2/3", 3, "0.667"},
      {"2/3", 4, "0.6667"},
      {"2/3", 5, "0.66667"},
      {"2/3", 6, "0.666667"},
      {"2/3", 7, "0.6666667"},
      {"2/3", 8, "0.66666667"},
      {"2/3", 9, "0.666666666666667"},
      // Whole-number rounding sends ties to the even neighbour.
      {"2.5", 0, "2"},
      {"3.5", 0, "4"},
      {"-2.5", 0, "-2"},
      // Too large to round at that digit: shown as it is.
      {"10^11", 8, "100000000000"},
      {"10^19", 0, "1E19"},
      {"10^19", 9, "1E19"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " with decimals " + std::to_string(c.decimals));
    model.SetDecimalsIndex(c.decimals);
    ASSERT_EQ(Calculate(c.text), RequestOutcome::Succeeded);
    EXPECT_EQ(model.ResultText(), c.result);
    // None of these texts needs cleaning, so the line is the typed text, " = " and the result.
    EXPECT_EQ(model.HistoryList().back(), std::string(c.text) + " = " + c.result);
  }
}

TEST_F(CalculatorModelTest, DecimalsIndexOutsideTheListMeansNothingSelected) {
  model.SetDecimalsIndex(2);
  // An index past the list resets the choice to -1, even after a valid one.
  model.SetDecimalsIndex(10);
  EXPECT_EQ(model.DecimalsIndex(), -1);
  Calculate("2/3");
  EXPECT_EQ(model.ResultText(), "0.666666666666667");
}

TEST_F(CalculatorModelTest, EmptyBoxOnlyWarnsInEitherView) {
  EXPECT_EQ(model.Calculate(), RequestOutcome::Empty);
  // The warning leaves everything else alone: in the help view the list keeps its 36 lines.
  EXPECT_EQ(view.log, Log{"warning 提示 输入为空，请输入表达式！ | result  | lines 36"});
  EXPECT_TRUE(model.HelpShown());

  MakeHistory({"1+2"});
  Calculate("");
  // In the history view the earlier result 3 stays and no line is added.
  EXPECT_EQ(view.log, Log{"warning 提示 输入为空，请输入表达式！ | result 3 | lines 1"});
  EXPECT_FALSE(model.HelpShown());
  EXPECT_EQ(model.ResultText(), "3");
  EXPECT_EQ(model.HistoryList().size(), 1u);
}

TEST_F(CalculatorModelTest, SuccessStepsInOrderFromTheHelpView) {
  Calculate("1 + 2");
  // From the help view: the box is replaced because cleaning changed "1 + 2". The reset reports 0
  // lines because the history is shown while still empty. Then come the result and the append.
  EXPECT_EQ(view.log, (Log{"expression 1+2", "reset 0", "result 3", "append 1+2 = 3"}));

  // Nothing to clean and the same result: neither box is touched, the list is still refilled.
  view.log.clear();
  Calculate("1+2");
  // The model skips a box notification when the value is unchanged, but it always resets the list
  // before appending.
  EXPECT_EQ(view.log, (Log{"reset 1", "append 1+2 = 3"}));
  EXPECT_EQ(ListLines(), (std::vector<std::string>{"1+2 = 3", "1+2 = 3"}));
}

TEST_F(CalculatorModelTest, FailureAppendsTheLineThenWarnsThenEmptiesTheResult) {
  MakeHistory({"1+2"});
  Calculate("1/0");
  // The warning is logged while the result box still holds 3 and the new line is already in, so
  // the order is append, warn, then empty the result.
  EXPECT_EQ(view.log, (Log{"reset 1", "append 1/0 = 出错: 除数不能为零!;",
                           "warning 出错 表达式输入错误或者超出计算范围！！ | result 3 | lines 2", "result "}));

  // The result box is already empty: no change to report.
  view.log.clear();
  Calculate("1/0");
  EXPECT_EQ(view.log, (Log{"reset 2", "append 1/0 = 出错: 除数不能为零!;",
                           "warning 出错 表达式输入错误或者超出计算范围！！ | result  | lines 3"}));
}

TEST_F(CalculatorModelTest, RequestInTheHelpViewBringsTheHistoryBackAndAppends) {
  MakeHistory({"1+1", "2+2"});
  model.ToggleHelp();
  ASSERT_TRUE(model.HelpShown());
  Calculate("3+3");
  EXPECT_FALSE(model.HelpShown());
  EXPECT_EQ(ListLines(), (std::vector<std::string>{"1+1 = 2", "2+2 = 4", "3+3 = 6"}));
}

TEST_F(CalculatorModelTest, HelpTogglesAndKeepsTheHistory) {
  model.ToggleHelp();
  EXPECT_FALSE(model.HelpShown());
  EXPECT_EQ(model.LineCount(), 0u);
  model.ToggleHelp();
  EXPECT_TRUE(model.HelpShown());
  EXPECT_EQ(model.LineCount(), static_cast<std::size_t>(kHelpLineCount));
  // The first toggle leaves the help for an empty history, and the second brings all 36 help lines
  // back.
  EXPECT_EQ(view.log, (Log{"reset 0", "reset 36"}));

  MakeHistory({"1+1", "2+2"});
  const std::vector<std::string> history = ListLines();
  model.ToggleHelp();
  EXPECT_EQ(model.Line(0), HelpLines()[0]);
  EXPECT_EQ(model.HistoryList(), history);
  model.ToggleHelp();
  EXPECT_EQ(ListLines(), history);
}

TEST_F(CalculatorModelTest, ClearInTheHelpViewOnlyShowsTheHistory) {
  MakeHistory({"1+1", "2+2"});
  model.ToggleHelp();
  view.log.clear();
  // In the help view Clear only switches to the history, as the single "reset 2" shows. A second
  // Clear empties the history and logs "reset 0".
  model.Clear();
  EXPECT_FALSE(model.HelpShown());
  EXPECT_EQ(ListLines(), (std::vector<std::string>{"1+1 = 2", "2+2 = 4"}));

  model.Clear();
  EXPECT_FALSE(model.HelpShown());
  EXPECT_EQ(model.LineCount(), 0u);
  EXPECT_TRUE(model.HistoryList().empty());
  EXPECT_EQ(view.log, (Log{"reset 2", "reset 0"}));
  model.ToggleHelp();
  model.ToggleHelp();
  // The cleared history stays empty across a round trip through the help.
  EXPECT_EQ(model.LineCount(), 0u);
}

TEST_F(CalculatorModelTest, RecallTakesTheTextLeftOfTheLastEquals) {
  MakeHistory({"1+2", "a+b@@a=1,b=2", "1/0"});
  struct Case {
    bool help;
    int index;
    const char* recalled;
  };
  const Case cases[] = {
      {false, 0, "1+2 "}, {false, 1, "a+b@@a=1,b=2  "},
      {false, 2, "1/0 "}, {true, 4, " 3、参数符号计算，示例：a+b @@a=1,b"},
      {true, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    if (model.HelpShown() != c.help) model.ToggleHelp();
    // This leaves a result for Recall to empty, but it also switches to the history, so the view
    // is toggled back if the case wants the help.
    Calculate("1+1");  // a result to be emptied, and back to the history
    if (model.HelpShown() != c.help) model.ToggleHelp();
    view.log.clear();
    model.Recall(c.index);
    EXPECT_EQ(model.ExpressionText(), c.recalled);
    EXPECT_EQ(model.ResultText(), "");
    EXPECT_EQ(model.HelpShown(), c.help);
    // Recall replaces the box and then empties the result, in that order.
    EXPECT_EQ(view.log, (Log{"expression " + std::string(c.recalled), "result "}));
  }
}

TEST_F(CalculatorModelTest, RecallWithNoLineSelectedDoesNothing) {
  MakeHistory({"1+2"});
  model.SetExpressionText("7*6");
  model.Recall(-1);
  // An index equal to LineCount is past the end, like -1. Neither changes a box or calls the view.
  model.Recall(1);  // past the last line
  EXPECT_EQ(model.ExpressionText(), "7*6");
  EXPECT_EQ(model.ResultText(), "3");
  EXPECT_TRUE(view.log.empty());
  model.Clear();
  // After Clear the history is empty, so index 0 is also past the end.
  model.Recall(0);
  EXPECT_EQ(model.ExpressionText(), "7*6");
}

// A view that takes the failure's messages: they are the history line's part after "出错", in both
// forms of the line.
TEST(CalculatorModelFailure, TheWarningCarriesTheLinesMessages) {
  struct MessagesView : CalculatorView {
    void ShowWarning(std::string_view, std::string_view) override { plainWarnings++; }
    // With ShowFailure overridden, a failure is reported through it alone: plainWarnings stays 0.
    void ShowFailure(std::string_view text, std::string_view caption, std::string_view messages) override {
      EXPECT_EQ(text, kFailedText);
      EXPECT_EQ(caption, kFailedCaption);
      this->messages.emplace_back(messages);
    }
    int plainWarnings = 0;
    std::vector<std::string> messages;
  } view;
  Engine engine;
  CalculatorModel model(engine, view);
  // Three failures and one success; the blank box fails with an empty message, and the success
  // calls neither hook.
  for (const char* text : {"1/0", "1/a @@a=0", "   ", "2+3"}) {
    model.SetExpressionText(text);
    model.Calculate();
  }
  ASSERT_EQ(view.messages.size(), 3u);
  EXPECT_EQ(view.messages[0], "除数不能为零!;");
  EXPECT_EQ("1/0 = 出错: " + view.messages[0], model.Line(0));
  EXPECT_FALSE(view.messages[1].empty());
  // In the clause form the messages follow "出错" directly, with no ": " between.
  EXPECT_EQ("1/a@@a=0  =  出错" + view.messages[1], model.Line(1));
  EXPECT_EQ(view.messages[2], "");
  EXPECT_EQ(view.plainWarnings, 0);
}

}  // namespace
}  // namespace tarvelo::app

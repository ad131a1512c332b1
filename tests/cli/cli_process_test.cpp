// Runs the built tarvelo-cli and checks what it prints where, and its exit status.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "cli_command.h"  // generated: the command that runs tarvelo-cli
#include "ui/help_text.h"

namespace {

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

std::string ReadAll(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char chunk[4096];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
  return text;
}

// Standard input comes from a file holding input, so the program sees no terminal.
// With sharedStream, standard error goes where standard output goes, as with 2>&1.
Outcome RunCli(const std::vector<std::string>& args, const std::string& input = "", bool sharedStream = false) {
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  if (!in || !out || !err) ADD_FAILURE() << "no temporary files";
  std::fwrite(input.data(), 1, input.size(), in);
  std::fflush(in);
  std::rewind(in);

  // The program, after the emulator that runs it where the tests run under one (a cross build).
  std::vector<std::string> copies(std::begin(kCliCommand), std::end(kCliCommand));
  copies.insert(copies.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // posix_spawn rather than fork and exec: qemu-user, which runs these tests in a cross build, hangs
  // in a forked child.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fileno(in), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fileno(out), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fileno(sharedStream ? out : err), STDERR_FILENO);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    ADD_FAILURE() << "could not start " << argv[0];
    pid = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  Outcome outcome;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  outcome.out = ReadAll(out);
  outcome.err = ReadAll(err);
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
  return outcome;
}

const std::string kFailed = "表达式输入错误或者超出计算范围！！\n";
const std::string kEmpty = "输入为空，请输入表达式！\n";

struct Case {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string out;
  std::string err;
  int status;
};

// Test names carry the case's name, not a dump of its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CliRun : public testing::TestWithParam<Case> {};

TEST_P(CliRun, PrintsAndExitsAsExpected) {
  const Case& c = GetParam();
  const Outcome got = RunCli(c.args, c.input);
  EXPECT_EQ(got.out, c.out);
  EXPECT_EQ(got.err, c.err);
  EXPECT_EQ(got.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, CliRun,
    testing::Values(
        Case{"Success",
             {"1 + 2", "（1+2）\n*3", "a+b @@a=1, b=2"},
             "",
             "1+2 = 3\n(1+2)*3 = 9\na+b@@a=1,b=2  =  3\n",
             "",
             0},
        Case{"FailureAndEmpty",
             {"1/0", "", "2*3", "@@a=1"},
             "",
             "1/0 = 出错: 除数不能为零!;\n2*3 = 6\n@@a=1  =  出错\n",
             kFailed + kEmpty + kFailed,
             1},
        Case{"Terse", {"-t", "2*3", "1/0"}, "", "6\n", "1/0 = 出错: 除数不能为零!;\n" + kFailed, 1},
        Case{"Decimals", {"-d", "2", "2/3", "1/3"}, "", "2/3 = 0.67\n1/3 = 0.33\n", "", 0},
        Case{"WholeNumbersTieToEven", {"--decimals=0", "2.5", "3.5"}, "", "2.5 = 2\n3.5 = 4\n", "", 0},
        Case{"Unrounded", {"--decimals", "9", "2/3"}, "", "2/3 = 0.666666666666667\n", "", 0},
        Case{"ExpressionAfterDoubleDash", {"--", "-2^2"}, "", "-2^2 = 4\n", "", 0},
        Case{"StandardInputLines",
             {"-d1"},
             "1+2\n\n2/3\r\n1/0\nmax（1，2）",
             "1+2 = 3\n2/3 = 0.7\n1/0 = 出错: 除数不能为零!;\nmax(1,2) = 2\n",
             kEmpty + kFailed,
             1},
        Case{"ArgumentsLeaveStandardInputAlone", {"1"}, "2\n", "1 = 1\n", "", 0},
        Case{"NoInput", {}, "", "", "", 0},
        Case{"Version", {"--version", "1/0"}, "", "tarvelo-cli 2.6.0\n", "", 0}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Cli, EachFailedLineIsFollowedByItsWarningOnASharedStream) {
  const Outcome got = RunCli({"1/0", "2", "", "1/0"}, "", /*sharedStream=*/true);
  EXPECT_EQ(got.out, "1/0 = 出错: 除数不能为零!;\n" + kFailed + "2 = 2\n" + kEmpty + "1/0 = 出错: 除数不能为零!;\n" + kFailed);
  EXPECT_EQ(got.status, 1);
}

TEST(Cli, UsageErrorsExitTwoWithTheSynopsis) {
  const std::vector<std::vector<std::string>> cases = {
      {"-x"}, {"-2^2"}, {"-d", "10"}, {"1", "-d"}, {"--decimals=-2"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const Outcome got = RunCli(args, "1\n");
    EXPECT_EQ(got.status, 2);
    EXPECT_EQ(got.out, "");
    EXPECT_TRUE(got.err.starts_with("tarvelo-cli: ")) << got.err;
    EXPECT_NE(got.err.find("\nUsage: tarvelo-cli [--decimals N] [--terse] [--] [EXPRESSION ...]\n"), std::string::npos)
        << got.err;
  }
}

TEST(Cli, HelpEndsWithTheHelpText) {
  const Outcome got = RunCli({"--help"});
  EXPECT_EQ(got.status, 0);
  EXPECT_TRUE(got.out.starts_with("Usage: tarvelo-cli")) << got.out;
  std::string helpText;
  for (std::string_view line : tarvelo::ui::HelpLines()) helpText.append(line).append("\n");
  EXPECT_TRUE(got.out.ends_with("\n\n" + helpText)) << got.out;
}

}  // namespace

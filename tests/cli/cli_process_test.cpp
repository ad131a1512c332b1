// Runs the built tarvelo-cli and checks what it prints where, and its exit status.

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/help_text.h"

namespace {

// Status stays -1 when the child did not exit normally or could not be waited for.
struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

std::string ReadAll(std::FILE* file) {
  // The child wrote through a shared file offset, which is left at the end, so reading must start
  // from the beginning again.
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
  // Temporary files rather than pipes: the parent waits for the child before reading, so output of
  // any size cannot block the child.
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  if (!in || !out || !err) ADD_FAILURE() << "no temporary files";
  std::fwrite(input.data(), 1, input.size(), in);
  std::fflush(in);
  // The child inherits this offset through dup2, so the input must be rewound before fork.
  std::rewind(in);

  std::vector<char*> argv;
  std::string program = TARVELO_CLI_PATH;
  argv.push_back(program.data());
  // execv needs non-const char pointers, so the arguments are copied into strings the parent owns
  // until exec. The array ends with a null pointer.
  std::vector<std::string> copies(args);
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);

  Outcome outcome;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fileno(in), STDIN_FILENO);
    dup2(fileno(out), STDOUT_FILENO);
    dup2(fileno(sharedStream ? out : err), STDERR_FILENO);
    execv(argv[0], argv.data());
    // Reached only if exec fails; 127 is the shell's status for a command that cannot be run.
    // _exit skips flushing stdio buffers copied from the parent.
    _exit(127);
  }
  int status = 0;
  // The exit status is recorded only for a normal exit.
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  outcome.out = ReadAll(out);
  outcome.err = ReadAll(err);
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
  return outcome;
}

// The CLI prints these warnings on standard error, each ending with a line break.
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
  // Each case gets fresh temporary files and a fresh process.
  const Outcome got = RunCli(c.args, c.input);
  EXPECT_EQ(got.out, c.out);
  EXPECT_EQ(got.err, c.err);
  EXPECT_EQ(got.status, c.status);
}

// Standard output carries only the lines of evaluated requests. Warnings go to standard error, and
// any failure or empty request makes the status 1. In terse mode a success prints only its result,
// while a failure still prints its full line on standard error. After "--" a leading minus is an
// expression. Input lines drop their "\r" and blank lines warn as empty. "--version" ignores the
// expressions after it.
INSTANTIATE_TEST_SUITE_P(
    Requests, CliRun,
    testing::Values(Case{"Success",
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
  // On one stream each warning follows its own line, so standard output must be flushed before
  // each warning is written.
  const Outcome got = RunCli({"1/0", "2", "", "1/0"}, "", /*sharedStream=*/true);
  EXPECT_EQ(got.out,
            "1/0 = 出错: 除数不能为零!;\n" + kFailed + "2 = 2\n" + kEmpty + "1/0 = 出错: 除数不能为零!;\n" + kFailed);
  EXPECT_EQ(got.status, 1);
}

TEST(Cli, UsageErrorsExitTwoWithTheSynopsis) {
  // "-2^2" without "--" is read as an unknown option. 10 lies outside the decimals range. "1 -d"
  // lacks the option's value, and -2 is rejected in the "=" form too.
  const std::vector<std::vector<std::string>> cases = {{"-x"}, {"-2^2"}, {"-d", "10"}, {"1", "-d"}, {"--decimals=-2"}};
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
  // The expression language's lines, but the terminal's keys instead of the window's double click.
  std::string helpText;
  int replaced = 0;
  for (std::string_view line : tarvelo::app::HelpLines()) {
    // The help line about double-clicking is replaced by the terminal's own wording; exactly one
    // line must match.
    if (line == " 5、历史计算记录，双击计算记录可重新修改计算") {
      line = " 5、历史计算记录，按上下箭头键可调出以前的输入重新修改计算";
      ++replaced;
    }
    helpText.append(line).append("\n");
  }
  EXPECT_EQ(replaced, 1);
  // The help ends with a blank line and then every help line, each followed by a line break.
  EXPECT_TRUE(got.out.ends_with("\n\n" + helpText)) << got.out;
  EXPECT_EQ(got.out.find("双击"), std::string::npos);
  EXPECT_NE(got.out.find("Ctrl-C abandons the line"), std::string::npos);
}

// How a run is set up beyond its arguments and input.
struct RunSetup {
  // Tests of injected faults point this at the faulty build.
  const char* program = TARVELO_CLI_PATH;
  std::vector<std::string> environment;  // NAME=value added to the child's
  rlim_t addressSpace = 0;               // a limit on the child's memory (ulimit -v), 0 for none
  bool closeInput = false;               // standard input closed, as with <&-
  const char* inputPath = nullptr;       // standard input opened from this path instead
  bool sharedStream = false;             // standard error where standard output goes, as with 2>&1
};

// Like RunCli, with the input written through a pipe by another thread, so that it can be larger
// than anything the test wants on disk.
Outcome RunWith(const RunSetup& setup, const std::vector<std::string>& args, const std::string& input = "") {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  int toChild[2];
  // O_CLOEXEC keeps both pipe ends out of the exec'd program. dup2 clears the flag on the copy
  // made as standard input, so only that copy survives exec. Without the flag the child would hold
  // the write end and never see the end of its input.
  if (!out || !err || ::pipe2(toChild, O_CLOEXEC) != 0) ADD_FAILURE() << "no temporary files or pipe";

  std::vector<std::string> strings = {setup.program};
  strings.insert(strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    if (setup.closeInput) {
      ::close(STDIN_FILENO);
    } else if (setup.inputPath) {
      const int fd = ::open(setup.inputPath, O_RDONLY);
      ::dup2(fd, STDIN_FILENO);
    } else {
      ::dup2(toChild[0], STDIN_FILENO);
    }
    ::dup2(fileno(out), STDOUT_FILENO);
    ::dup2(fileno(setup.sharedStream ? out : err), STDERR_FILENO);
    // Runs in the child after fork, so only the child's environment changes; the strings live in
    // the child's copy of setup until exec.
    for (const std::string& variable : setup.environment) ::putenv(const_cast<char*>(variable.c_str()));
    if (setup.addressSpace != 0) {
      // Soft and hard limits are both set, so the child cannot raise its own.
      const rlimit limit{setup.addressSpace, setup.addressSpace};
      ::setrlimit(RLIMIT_AS, &limit);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(toChild[0]);
  // The input is written from another thread in chunks of at most 1 MiB while this thread waits
  // for the child. A write blocked on a full pipe then never keeps the parent from reaping the
  // child.
  std::thread writer([&] {
    std::string_view rest = input;
    while (!rest.empty()) {
      const ssize_t n = ::write(toChild[1], rest.data(), std::min<std::size_t>(rest.size(), 1 << 20));
      if (n <= 0) break;  // the program may stop reading early
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
    ::close(toChild[1]);
  });
  Outcome outcome;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid) {
    // A child killed by a signal gets 128 plus the signal number, as a shell reports it.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // Joined after the wait; the writer closes its end when it finishes or stops early.
  writer.join();
  outcome.out = ReadAll(out);
  outcome.err = ReadAll(err);
  std::fclose(out);
  std::fclose(err);
  return outcome;
}

std::string Repeat(const std::string& text, int times) {
  std::string all;
  for (int k = 0; k < times; ++k) all += text;
  return all;
}

// One hundred requests that each answer "1+1 = 2", to put answers before the failing one.
const std::string kHundredLines = Repeat("1+1\n", 100);
const std::string kHundredAnswers = Repeat("1+1 = 2\n", 100);

TEST(CliReadErrors, AreReportedWithStatusTwoAfterTheAnswersSoFar) {
  RunSetup directory;
  // A directory opens for reading but fails on read, so the error text comes from the system.
  directory.inputPath = "/tmp";
  Outcome got = RunWith(directory, {});
  EXPECT_EQ(got.status, 2);
  EXPECT_EQ(got.out, "");
  EXPECT_EQ(got.err, "tarvelo-cli: cannot read standard input: Is a directory\n");

  RunSetup closed;
  closed.closeInput = true;
  got = RunWith(closed, {"-t"});
  EXPECT_EQ(got.status, 2);
  EXPECT_EQ(got.err, "tarvelo-cli: cannot read standard input: Bad file descriptor\n");

  // The end of the input is no error, with or without a last line break.
  for (const char* input : {"", "1+1", "1+1\n"}) {
    got = RunWith(RunSetup{}, {}, input);
    EXPECT_EQ(got.status, 0) << input;
    EXPECT_EQ(got.err, "") << input;
  }
}

TEST(CliOutOfMemory, AFailingRequestIsReportedAfterTheAnswersBeforeItAndTheRunGoesOn) {
  for (bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "2>&1" : "separate streams");
    RunSetup faulty;
    faulty.program = TARVELO_FAULTY_CLI_PATH;
    // The faulty build fails on request 101, the "2*3" after the hundred lines. Its answer is
    // dropped, the message is printed and "4*5" is still answered. One failed request makes the
    // status 1.
    faulty.environment = {"TARVELO_FAULT_AT=101", "TARVELO_FAULT=bad_alloc"};
    faulty.sharedStream = shared;
    const Outcome got = RunWith(faulty, {}, kHundredLines + "2*3\n4*5\n");
    const std::string message = "tarvelo-cli: out of memory on this request\n";
    EXPECT_EQ(got.status, 1);
    if (shared) {
      EXPECT_EQ(got.out, kHundredAnswers + message + "4*5 = 20\n");
    } else {
      EXPECT_EQ(got.out, kHundredAnswers + "4*5 = 20\n");
      EXPECT_EQ(got.err, message);
    }
  }
}

TEST(CliOutOfMemory, OtherExceptionsFailTheRequestOrStopTheProgramCleanly) {
  RunSetup faulty;
  faulty.program = TARVELO_FAULTY_CLI_PATH;
  // Request 2 throws a runtime_error: only that request fails, with the exception's text, and
  // request 3 is still answered.
  faulty.environment = {"TARVELO_FAULT_AT=2", "TARVELO_FAULT=runtime_error"};
  Outcome got = RunWith(faulty, {"1", "2", "3"});
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(got.out, "1 = 1\n3 = 3\n");
  EXPECT_EQ(got.err, "tarvelo-cli: this request failed: injected fault\n");

  // Not even a std::exception: the last guard reports it, after the answers so far.
  faulty.environment = {"TARVELO_FAULT_AT=101", "TARVELO_FAULT=int"};
  // A thrown int ends the run after the hundred answers; "2*3" is never answered.
  got = RunWith(faulty, {}, kHundredLines + "2*3\n");
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(got.out, kHundredAnswers);
  EXPECT_EQ(got.err, "tarvelo-cli: stopped: an unexpected error\n");
}

// A line that cannot fit in the memory allowed at all: it is read past, and the lines around it
// are answered.
TEST(CliOutOfMemory, ALineTooLongForTheMemoryIsDroppedAndTheRunGoesOn) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit allows";
#endif
  RunSetup limited;
  // 64 MiB of address space against a line of 100,000,001 bytes (50,000,000 times "1+" plus "1"),
  // which cannot be held in memory.
  limited.addressSpace = rlim_t{64} << 20;
  const std::string huge = Repeat("1+", 50'000'000) + "1\n";  // 100 MB
  const Outcome got = RunWith(limited, {}, kHundredLines + huge + "2*3\n");
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(got.out, kHundredAnswers + "2*3 = 6\n");
  EXPECT_EQ(got.err, "tarvelo-cli: out of memory on this request\n");
}

// A program that writes one line and waits for its answer before the next must get it: the answer
// cannot wait in a buffer for more input. The timeout only keeps a broken program from hanging
// the test.
TEST(CliPipe, EachAnswerArrivesBeforeTheNextLineIsWritten) {
  int toChild[2], fromChild[2];
  ASSERT_EQ(::pipe2(toChild, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(fromChild, O_CLOEXEC), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  // Standard output and error share one pipe, so a failure's line and its warning arrive as one
  // answer.
  if (pid == 0) {
    ::dup2(toChild[0], STDIN_FILENO);
    ::dup2(fromChild[1], STDOUT_FILENO);
    ::dup2(fromChild[1], STDERR_FILENO);
    ::execl(TARVELO_CLI_PATH, TARVELO_CLI_PATH, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(toChild[0]);
  ::close(fromChild[1]);
  // Reads until as many bytes as the expected answer have come, waiting at most 60 seconds each
  // time. On a timeout or end of stream it returns what it has, so the comparison fails instead of
  // hanging.
  auto readAnswer = [&](const std::string& expected) {
    std::string got;
    while (got.size() < expected.size()) {
      pollfd answer{fromChild[0], POLLIN, 0};
      if (::poll(&answer, 1, 60'000) != 1) break;
      char chunk[256];
      const ssize_t n = ::read(fromChild[0], chunk, sizeof chunk);
      if (n <= 0) break;
      got.append(chunk, static_cast<std::size_t>(n));
    }
    return got;
  };
  for (const auto& [line, answer] : {std::pair<std::string, std::string>{"1+1\n", "1+1 = 2\n"},
                                     {"1/0\n", "1/0 = 出错: 除数不能为零!;\n" + kFailed},
                                     {"2*3\n", "2*3 = 6\n"}}) {
    // The next line is written only after the answer has been read. If the program held its output
    // in a buffer until more input came, readAnswer would time out.
    ASSERT_EQ(::write(toChild[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    EXPECT_EQ(readAnswer(answer), answer);
  }
  ::close(toChild[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status));
  // The "1/0" request failed, so the run ends with status 1 once its input closes.
  EXPECT_EQ(WEXITSTATUS(status), 1);
  ::close(fromChild[0]);
}

}  // namespace

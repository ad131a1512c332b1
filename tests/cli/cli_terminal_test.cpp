// tarvelo-cli at a pseudo-terminal, driven as a person types: Ctrl-C, quit, Ctrl-D, the history
// kept and recalled across sessions, and a history file that cannot be used. Each wait has a
// generous timeout that only keeps a broken program from hanging the test.

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string kPromptText = "tarvelo> ";

class Terminal {
 public:
  // Starts tarvelo-cli at a new pseudo-terminal, with its history under stateHome.
  explicit Terminal(const std::string& stateHome) {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 100;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      ::setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
      ::setenv("TERM", "xterm", 1);
      ::setenv("HOME", stateHome.c_str(), 1);  // no ~/.editrc of the person running the tests
      ::execl(TARVELO_CLI_PATH, TARVELO_CLI_PATH, static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~Terminal() {
    if (pid_ > 0 && status_ < 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }

  bool Started() const { return pid_ > 0; }
  void Type(const std::string& keys) {
    ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Reads until the screen output since the last wait holds text; true when it came.
  bool WaitFor(const std::string& text) {
    for (;;) {
      const std::size_t found = unread_.find(text);
      if (found != std::string::npos) {
        seen_ += unread_.substr(0, found + text.size());
        unread_.erase(0, found + text.size());
        return true;
      }
      pollfd screen{master_, POLLIN, 0};
      if (::poll(&screen, 1, 30'000) != 1) return false;
      char chunk[4096];
      const ssize_t n = ::read(master_, chunk, sizeof chunk);
      if (n <= 0) return false;  // the program has ended
      unread_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  // Waits for the prompt and then for the line editor to take the terminal out of line mode: keys
  // typed before that would be handled by the terminal driver (Ctrl-D as end of file), not by the
  // editor. The driver's settings are shared by both ends of the pseudo-terminal.
  bool WaitForPrompt() {
    if (!WaitFor(kPromptText)) return false;
    for (int tries = 0; tries < 30'000; ++tries) {
      termios mode{};
      if (::tcgetattr(master_, &mode) != 0) return false;
      if (!(mode.c_lflag & ICANON)) return true;
      ::usleep(1000);
    }
    return false;
  }

  // The exit status once the program has ended, -1 if it did not end normally.
  int ExitStatus() {
    char chunk[4096];
    for (ssize_t n; (n = ::read(master_, chunk, sizeof chunk)) > 0;)
      unread_.append(chunk, static_cast<std::size_t>(n));  // until the end
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_) return -1;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
  }

  // Everything the screen received up to the last text waited for.
  const std::string& Seen() const { return seen_; }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  int status_ = -1;
  std::string seen_;
  std::string unread_;
};

const std::string kUp = "\x1b[A";

class TerminalTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tarvelo-terminal-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    stateHome_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + stateHome_ + "'").c_str()); }

  std::string HistoryFileText() const {
    std::ifstream in(stateHome_ + "/tarvelo/history");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string stateHome_;
};

TEST_F(TerminalTest, CtrlCDropsTheLineQuitEndsAndTheHistoryComesBackInTheNextSession) {
  {
    Terminal terminal(stateHome_);
    ASSERT_TRUE(terminal.Started());
    ASSERT_TRUE(terminal.WaitForPrompt());
    terminal.Type("1+2\r");
    ASSERT_TRUE(terminal.WaitFor("1+2 = 3"));
    ASSERT_TRUE(terminal.WaitForPrompt());
    terminal.Type("3*4+5");
    ASSERT_TRUE(terminal.WaitFor("3*4+5"));
    terminal.Type("\x03");  // Ctrl-C: the line is dropped, the program stays
    ASSERT_TRUE(terminal.WaitFor("^C"));
    ASSERT_TRUE(terminal.WaitForPrompt());
    terminal.Type("7*6\r");  // a fresh line: nothing of "3*4+5" is left in it
    ASSERT_TRUE(terminal.WaitFor("7*6 = 42"));
    ASSERT_TRUE(terminal.WaitForPrompt());
    terminal.Type("1/0\r");  // a failed request does not change how the session ends
    ASSERT_TRUE(terminal.WaitFor("表达式输入错误或者超出计算范围！！"));
    ASSERT_TRUE(terminal.WaitForPrompt());
    terminal.Type("quit\r");
    EXPECT_EQ(terminal.ExitStatus(), 0);
  }
  EXPECT_EQ(HistoryFileText(), "1+2\n7*6\n1/0\n");  // the abandoned line is not kept, nor quit

  {
    Terminal terminal(stateHome_);
    ASSERT_TRUE(terminal.WaitForPrompt());
    terminal.Type(kUp + kUp);  // two lines back into the earlier session
    ASSERT_TRUE(terminal.WaitFor("7*6"));
    terminal.Type("+1\r");
    ASSERT_TRUE(terminal.WaitFor("7*6+1 = 43"));
    ASSERT_TRUE(terminal.WaitForPrompt());
    terminal.Type("\x04");  // Ctrl-D on the empty line
    EXPECT_EQ(terminal.ExitStatus(), 0);
  }
  EXPECT_EQ(HistoryFileText(), "1+2\n7*6\n1/0\n7*6+1\n");
}

TEST_F(TerminalTest, CtrlDInsideALineDoesNotEndTheSession) {
  Terminal terminal(stateHome_);
  ASSERT_TRUE(terminal.WaitForPrompt());
  terminal.Type("12");
  ASSERT_TRUE(terminal.WaitFor("12"));
  terminal.Type("\x01\x04\r");  // Ctrl-A, then Ctrl-D deletes the "1"
  ASSERT_TRUE(terminal.WaitFor("2 = 2"));
  ASSERT_TRUE(terminal.WaitForPrompt());
  terminal.Type("exit\r");
  EXPECT_EQ(terminal.ExitStatus(), 0);
}

TEST_F(TerminalTest, AnUnusableHistoryFileWarnsOnceAndTheSessionGoesOn) {
  // A directory where the file should be: neither readable nor writable as a file, for root too.
  ASSERT_EQ(std::system(("mkdir -p '" + stateHome_ + "/tarvelo/history'").c_str()), 0);
  Terminal terminal(stateHome_);
  ASSERT_TRUE(terminal.WaitForPrompt());
  for (const char* line : {"1+1\r", "2+2\r", "3+3\r"}) terminal.Type(line);
  ASSERT_TRUE(terminal.WaitFor("3+3 = 6"));
  ASSERT_TRUE(terminal.WaitForPrompt());
  terminal.Type("\x04");
  EXPECT_EQ(terminal.ExitStatus(), 0);

  const std::string& screen = terminal.Seen();
  const std::string warning = "tarvelo-cli: history file " + stateHome_ + "/tarvelo/history: Is a directory";
  const std::size_t first = screen.find(warning);
  EXPECT_NE(first, std::string::npos) << screen;
  EXPECT_EQ(screen.find(warning, first + 1), std::string::npos) << screen;
  EXPECT_NE(screen.find("1+1 = 2"), std::string::npos);
  EXPECT_NE(screen.find("2+2 = 4"), std::string::npos);
}

}  // namespace

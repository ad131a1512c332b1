// The history file: the capacity, several sessions writing at once, and a file that cannot be used.

#include "cli/history_file.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace tarvelo::cli {
namespace {

class HistoryFileTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tarvelo-history-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    path_ = dir_ + "/state/tarvelo/history";
    warnings_ = std::tmpfile();
    ASSERT_NE(warnings_, nullptr);
  }
  void TearDown() override {
    std::fclose(warnings_);
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  std::vector<std::string> FileLines() const {
    std::ifstream in(path_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::string Warnings() const {
    std::rewind(warnings_);
    std::string text;
    for (int c; (c = std::fgetc(warnings_)) != EOF;) text.push_back(static_cast<char>(c));
    return text;
  }

  std::string dir_;
  std::string path_;
  std::FILE* warnings_ = nullptr;
};

TEST_F(HistoryFileTest, KeepsTheLastLinesUpToTheCapacityInPrivateDirectories) {
  HistoryFile history(path_, warnings_);
  EXPECT_TRUE(history.Load().empty());  // no file yet: no warning either
  std::size_t total = kHistoryCapacity + kHistorySlack;
  for (std::size_t k = 0; k < total; ++k) history.Append("line " + std::to_string(k));
  EXPECT_EQ(FileLines().size(), total);  // within the slack: not yet rewritten
  std::vector<std::string> recalled = HistoryFile(path_, warnings_).Load();
  ASSERT_EQ(recalled.size(), kHistoryCapacity);
  EXPECT_EQ(recalled.front(), "line " + std::to_string(kHistorySlack));

  history.Append("line " + std::to_string(total++));  // one over: cut back to the capacity
  const std::vector<std::string> lines = FileLines();
  ASSERT_EQ(lines.size(), kHistoryCapacity);
  EXPECT_EQ(lines.front(), "line " + std::to_string(total - kHistoryCapacity));
  EXPECT_EQ(lines.back(), "line " + std::to_string(total - 1));
  EXPECT_EQ(HistoryFile(path_, warnings_).Load(), lines);
  EXPECT_EQ(Warnings(), "");

  struct stat info;
  ASSERT_EQ(::stat((dir_ + "/state/tarvelo").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(path_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Two sessions that append at once, through many compactions: every line stays whole, and each
// session's surviving lines are the latest of its own, in its order, with none lost in between.
TEST_F(HistoryFileTest, TwoSessionsAtOnceNeitherCorruptNorLoseLines) {
  const int perWriter = 1500;
  std::vector<pid_t> writers;
  for (char name : {'a', 'b'}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      HistoryFile history(path_, stderr);
      for (int k = 0; k < perWriter; ++k) history.Append(std::string(1, name) + "-" + std::to_string(k));
      ::_exit(0);
    }
    writers.push_back(pid);
  }
  for (pid_t pid : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  const std::vector<std::string> lines = FileLines();
  ASSERT_GE(lines.size(), kHistoryCapacity);
  ASSERT_LE(lines.size(), kHistoryCapacity + kHistorySlack);
  int next[2] = {-1, -1};
  for (const std::string& line : lines) {
    ASSERT_TRUE(line.size() >= 3 && (line[0] == 'a' || line[0] == 'b') && line[1] == '-') << line;
    const int writer = line[0] - 'a';
    const int number = std::stoi(line.substr(2));
    if (next[writer] >= 0) {
      EXPECT_EQ(number, next[writer]) << line;  // a gap would be a lost line
    }
    next[writer] = number + 1;
  }
  // The newest line of each session survives (the file keeps the latest lines of all).
  EXPECT_TRUE(next[0] == perWriter || next[1] == perWriter);
  // No temporary file is left behind.
  EXPECT_EQ(std::system(("test $(ls '" + dir_ + "/state/tarvelo' | wc -l) -eq 1").c_str()), 0);
}

TEST_F(HistoryFileTest, AFileThatCannotBeUsedWarnsOnceAndNothingElse) {
  // A directory where the file should be: reading and writing both fail, for root too.
  ASSERT_EQ(std::system(("mkdir -p '" + path_ + "'").c_str()), 0);
  HistoryFile history(path_, warnings_);
  EXPECT_TRUE(history.Load().empty());
  history.Append("1+1");
  history.Append("2+2");
  const std::string warnings = Warnings();
  EXPECT_EQ(warnings, "tarvelo-cli: history file " + path_ + ": Is a directory; this session goes on without it\n");
}

TEST_F(HistoryFileTest, AnUnwritablePlaceWarnsAtTheFirstLine) {
  // A regular file where the directory should be.
  ASSERT_EQ(std::system(("mkdir -p '" + dir_ + "/state' && touch '" + dir_ + "/state/tarvelo'").c_str()), 0);
  HistoryFile history(path_, warnings_);
  EXPECT_TRUE(history.Load().empty());
  history.Append("1+1");
  history.Append("2+2");
  const std::string warnings = Warnings();
  EXPECT_EQ(warnings, "tarvelo-cli: history file " + path_ + ": Not a directory; this session goes on without it\n");
}

TEST(HistoryFilePath, FollowsXdgStateHomeThenHome) {
  const char* savedState = std::getenv("XDG_STATE_HOME");
  const char* savedHome = std::getenv("HOME");
  const std::string keepState = savedState ? savedState : "";
  const std::string keepHome = savedHome ? savedHome : "";

  ::setenv("XDG_STATE_HOME", "/x/state", 1);
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(HistoryFile::DefaultPath(), "/x/state/tarvelo/history");
  ::setenv("XDG_STATE_HOME", "relative/state", 1);  // not absolute: ignored
  EXPECT_EQ(HistoryFile::DefaultPath(), "/home/someone/.local/state/tarvelo/history");
  ::unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(HistoryFile::DefaultPath(), "/home/someone/.local/state/tarvelo/history");

  if (savedState) ::setenv("XDG_STATE_HOME", keepState.c_str(), 1);
  if (savedHome) ::setenv("HOME", keepHome.c_str(), 1);
}

}  // namespace
}  // namespace tarvelo::cli

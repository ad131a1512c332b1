#pragma once
// The line a person types at the terminal, edited with libedit (emacs keys, ~/.editrc), with
// recall of earlier lines by Up and Down. Ctrl-C abandons the line being typed instead of ending
// the program; outside ReadLine, SIGINT keeps whatever action it had.
// A build configured with TARVELO_LINE_EDITING=OFF (such as a cross build) reads plain lines
// instead: the prompt, the terminal's own line input, recall of nothing, and Ctrl-C ends the program.

#include <cstdio>
#include <string>
#include <string_view>

#if TARVELO_LINE_EDITING
#include <histedit.h>
#endif

namespace tarvelo::cli {

class LineEditor {
 public:
  enum class Result {
    Line,         // a line was entered; it is in the caller's string, without its line break
    Interrupted,  // Ctrl-C: the line was abandoned, a fresh prompt comes next
    End,          // Ctrl-D on an empty line, or the terminal's end
    Error,        // reading the terminal failed: ErrorNumber() tells why
  };

  // Prompts and echo go to `echo`, so that they stay out of redirected results.
  LineEditor(const char* programName, std::FILE* in, std::FILE* echo, std::string prompt);
  ~LineEditor();
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  Result ReadLine(std::string& line);
  int ErrorNumber() const { return error_; }
  // Adds a line to what Up recalls; the same line twice in a row is kept once.
  void AddHistory(const std::string& line);

 private:
#if TARVELO_LINE_EDITING
  static char* Prompt(EditLine* editor);
  static int ReadCharacterOf(EditLine* editor, wchar_t* character);
  int ReadCharacter(wchar_t* character);

  EditLine* editor_;
  History* history_;
  HistEvent event_;
  std::FILE* echo_;
  std::string prompt_;
  int inputFd_;
  std::mbstate_t decoding_{};
  bool interrupted_ = false;
  int error_ = 0;
#else
  std::FILE* in_;
  std::FILE* echo_;
  std::string prompt_;
  int error_ = 0;
#endif
};

}  // namespace tarvelo::cli

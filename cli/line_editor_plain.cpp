// The line editor of a build without libedit: a prompt and a plain line of the terminal.

#include <cerrno>

#include "cli/line_editor.h"

namespace tarvelo::cli {

LineEditor::LineEditor(const char*, std::FILE* in, std::FILE* echo, std::string prompt)
    : in_(in), echo_(echo), prompt_(std::move(prompt)) {}

LineEditor::~LineEditor() = default;

LineEditor::Result LineEditor::ReadLine(std::string& line) {
  std::fputs(prompt_.c_str(), echo_);
  std::fflush(echo_);
  line.clear();
  for (;;) {
    errno = 0;
    const int c = std::getc(in_);
    if (c == '\n') return Result::Line;
    if (c != EOF) {
      line.push_back(static_cast<char>(c));
      continue;
    }
    if (std::ferror(in_)) {
      error_ = errno;
      return Result::Error;
    }
    if (!line.empty()) return Result::Line;  // the last line had no line break
    return Result::End;
  }
}

void LineEditor::AddHistory(const std::string&) {}

}  // namespace tarvelo::cli

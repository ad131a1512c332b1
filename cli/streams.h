#pragma once
// Where tarvelo-cli writes: results on standard output, warnings and failures on standard error, or
// on standard output itself when both name the same file (as with 2>&1), which keeps the two in
// order without a write per line.

#include <cstdio>
#include <string_view>

namespace tarvelo::cli {

struct Streams {
  std::FILE* out = stdout;
  std::FILE* err = stderr;

  // The text and a line break.
  void WriteOut(std::string_view text) const;
  void WriteErr(std::string_view text) const;
  // Everything written so far reaches its file: results first, then the warnings.
  void Flush() const;
};

}  // namespace tarvelo::cli

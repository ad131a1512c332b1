/*
 * Writes one line with its line break to out or err, and flushes both streams, flushing err only
 * when it is not out.
 */
#include "cli/streams.h"

namespace tarvelo::cli {
namespace {

void WriteLine(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
}

}  // namespace

void Streams::WriteOut(std::string_view text) const { WriteLine(out, text); }
void Streams::WriteErr(std::string_view text) const { WriteLine(err, text); }

void Streams::Flush() const {
  std::fflush(out);
  // When err is out, one flush covers both.
  if (err != out) std::fflush(err);
}

}  // namespace tarvelo::cli

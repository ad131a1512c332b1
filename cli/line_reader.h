#pragma once
// Lines of a pipe or file, read straight from a descriptor: each line, without its "\n" (or
// "\r\n"), is one request; a last line without "\n" counts too. Before a read that would wait for
// more input, a callback runs, so that the answers so far can be flushed while nothing is coming;
// a file or a busy pipe never waits, and keeps its large buffered writes.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace tarvelo::cli {

class LineReader {
 public:
  enum class Status {
    Line,         // the next line is in the caller's string
    End,          // no more input
    Error,        // reading failed: ErrorNumber() tells why
    OutOfMemory,  // a line too long for the memory left; it was read past and dropped
  };

  LineReader(int fd, std::function<void()> beforeWaiting);

  // The string's capacity is reused when the caller leaves it there; a line longer than it grows it
  // by half each time rather than doubling, so a huge line wastes at most a third of its storage.
  Status Next(std::string& line);
  int ErrorNumber() const { return error_; }

 private:
  enum class Fill { Data, End, Error };
  Fill FillBuffer();
  Status SkipRestOfLine();

  static constexpr std::size_t kChunk = 1 << 16;
  const int fd_;
  const std::function<void()> beforeWaiting_;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  int error_ = 0;
};

}  // namespace tarvelo::cli

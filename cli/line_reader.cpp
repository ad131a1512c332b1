/*
 * Reads lines from a descriptor through a 64 KiB buffer, handing each one out without its "\n" or
 * a trailing "\r". Next scans the bytes between begin_ and end_ for a newline and appends what
 * comes before it to the caller's string, calling FillBuffer whenever those bytes are used up.
 * FillBuffer runs the waiting callback only when a zero-timeout poll finds nothing to read. A line
 * that cannot be stored is read past by SkipRestOfLine, so the next call starts on the following
 * line.
 */
#include "cli/line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

namespace tarvelo::cli {
namespace {

// Below this, the string's own doubling costs nothing worth saving.
constexpr std::size_t kLargeLine = std::size_t{1} << 20;

// Lines under 1 MiB append normally. Past that, with size and capacity at 2 MiB and 64 KiB more to
// add, a fresh string reserves max(2 MiB + 64 KiB, 3 MiB) = 3 MiB and takes the line; the swap
// then frees the old storage. If the reserve throws, line is unchanged.
void AppendGrowingByHalf(std::string& line, const char* data, std::size_t size) {
  const std::size_t needed = line.size() + size;
  if (needed > line.capacity() && line.size() >= kLargeLine) {
    // reserve() on a string would double; a fresh string takes exactly what it is asked for.
    std::string larger;
    larger.reserve(std::max(needed, line.capacity() + line.capacity() / 2));
    larger.append(line);
    line.swap(larger);
  }
  line.append(data, size);
}

}  // namespace

LineReader::LineReader(int fd, std::function<void()> beforeWaiting)
    : fd_(fd), beforeWaiting_(std::move(beforeWaiting)), buffer_(new char[kChunk]) {}

LineReader::Fill LineReader::FillBuffer() {
  if (ended_) return Fill::End;
  if (beforeWaiting_) {
    pollfd input{fd_, POLLIN, 0};
    // A poll result of 0 means nothing is readable yet, so the read below would block.
    if (::poll(&input, 1, 0) == 0) beforeWaiting_();  // nothing there yet: the read would wait
  }
  ssize_t count;
  do {
    count = ::read(fd_, buffer_.get(), kChunk);
  } while (count < 0 && errno == EINTR);
  if (count < 0) {
    error_ = errno;
    return Fill::Error;
  }
  // Zero bytes means the end of input; ended_ keeps later calls from reading again.
  if (count == 0) {
    ended_ = true;
    return Fill::End;
  }
  begin_ = 0;
  end_ = static_cast<std::size_t>(count);
  return Fill::Data;
}

LineReader::Status LineReader::Next(std::string& line) {
  // A read error sticks: every call after it returns Error without reading.
  if (error_ != 0) return Status::Error;
  line.clear();
  // This tells a line apart from input that has already ended. "a\nb" gives Line "a", Line "b",
  // then End.
  bool anything = false;
  for (;;) {
    if (begin_ == end_) {
      const Fill fill = FillBuffer();
      if (fill == Fill::Error) return Status::Error;  // a partial line is not a request
      if (fill == Fill::End) {
        if (!anything) return Status::End;
        break;
      }
    }
    const char* start = buffer_.get() + begin_;
    const std::size_t available = end_ - begin_;
    const char* newline = static_cast<const char*>(std::memchr(start, '\n', available));
    // With no newline, the whole rest of the chunk is taken and the loop refills to go on with the
    // line.
    const std::size_t taken = newline ? static_cast<std::size_t>(newline - start) : available;
    try {
      AppendGrowingByHalf(line, start, taken);
    } catch (const std::bad_alloc&) {
      // Swapping with an empty string gives the storage back instead of just clearing it.
      std::string().swap(line);
      return SkipRestOfLine();
    }
    begin_ += taken;
    anything = true;
    if (newline) {
      ++begin_;
      break;
    }
  }
  // "1+2\r\n" yields "1+2".
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return Status::Line;
}

LineReader::Status LineReader::SkipRestOfLine() {
  for (;;) {
    // The dropped line still reports OutOfMemory at the end of input or on a read error; the error
    // stays in error_ for the next Next.
    if (begin_ == end_ && FillBuffer() != Fill::Data) return Status::OutOfMemory;  // an error shows next time
    const char* start = buffer_.get() + begin_;
    const char* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
    if (newline) {
      begin_ += static_cast<std::size_t>(newline - start) + 1;
      return Status::OutOfMemory;
    }
    begin_ = end_;
  }
}

}  // namespace tarvelo::cli

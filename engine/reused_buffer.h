#pragma once
// Buffers that one evaluation after another reuses, so that a short request allocates next to nothing,
// while a huge one leaves nothing behind.

#include <cstddef>

namespace tarvelo {

// Capacity beyond which a reused buffer is given back rather than kept for good.
inline constexpr std::size_t kReusedBufferKeep = std::size_t{1} << 16;

// Gives back a buffer's memory when a huge text grew it.
template <class Buffer>
void ReleaseIfGrown(Buffer& buffer) {
  if (buffer.capacity() > kReusedBufferKeep) Buffer().swap(buffer);
}

// Empties a reused buffer (a string or vector kept from the last call) and returns it. One that a
// huge text grew is given back first rather than kept for good.
template <class Buffer>
Buffer& Reused(Buffer& buffer) {
  ReleaseIfGrown(buffer);
  buffer.clear();
  return buffer;
}

// A reused buffer lent to one call: empty when the call takes it, given back when the call ends if a
// huge text grew it, so that the memory of one huge request is not held until the next one.
template <class Buffer>
class BorrowedBuffer {
 public:
  explicit BorrowedBuffer(Buffer& buffer) : buffer_(Reused(buffer)) {}
  ~BorrowedBuffer() { ReleaseIfGrown(buffer_); }
  BorrowedBuffer(const BorrowedBuffer&) = delete;
  BorrowedBuffer& operator=(const BorrowedBuffer&) = delete;

  Buffer& operator*() const { return buffer_; }
  Buffer* operator->() const { return &buffer_; }

 private:
  Buffer& buffer_;
};

}  // namespace tarvelo

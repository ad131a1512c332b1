#pragma once
// Buffers that one evaluation after another reuses, so that a short request allocates next to nothing.

#include <cstddef>

namespace tarvelo {

// Empties a reused buffer (a string or vector kept from the last call) and returns it. One that a
// huge text grew is given back first rather than kept for good.
template <class Buffer>
Buffer& Reused(Buffer& buffer) {
  constexpr std::size_t kKeep = std::size_t{1} << 16;
  if (buffer.capacity() > kKeep) Buffer().swap(buffer);
  buffer.clear();
  return buffer;
}

}  // namespace tarvelo

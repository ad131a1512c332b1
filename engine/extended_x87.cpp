#include "engine/extended_x87.h"

namespace tarvelo {

void PrepareX87() {
  // Every exception masked (the engine checks results itself), precision control 11 (64 bits),
  // rounding control 00 (to nearest, ties to even).
  constexpr std::uint16_t kControlWord = 0x037F;
  asm volatile("fldcw %0" : : "m"(kControlWord));
}

}  // namespace tarvelo

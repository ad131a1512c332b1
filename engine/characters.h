#pragma once
// The character classes of the expression language. Plain ASCII tests on single bytes: a byte of a
// double-byte character is never a letter, digit or "_".

namespace tarvelo {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// A function name starts with a letter or "_" (a symbol name only with a letter).
constexpr bool IsNameStart(char c) { return IsLetter(c) || c == '_'; }
// The bytes that make up a name, or a word of the text where symbols are replaced.
constexpr bool IsNameCharacter(char c) { return IsNameStart(c) || IsDigit(c); }

}  // namespace tarvelo

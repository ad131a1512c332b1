// Number text both ways, on any bytes.
//
// The input is read three ways at once:
//   - its first 8 bytes as a double and its first 10 as an extended value (any finite one,
//     denormals included): FormatNumber writes a well-formed number text, ParseNumber reads it back
//     without a fault, and FormatNumber writes that value as the same text again; a negated value
//     gets the same text behind a "-"; a normal double's text comes back through TryParseNumber
//     unless it rounds beyond the double range;
//   - the whole input as a text: ParseNumber accepts only what the grammar allows, rejects a text
//     the grammar allows only when its value leaves the extended range, and gives a finite value of
//     the right sign and decimal magnitude; TryParseNumber agrees with it and leaves its output
//     alone when it says no.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "engine/extended.h"
#include "engine/faults.h"
#include "engine/number_text.h"
#include "fuzz/fuzz_checks.h"

namespace {

using tarvelo::Extended;
using tarvelo::fuzz::Fail;
using tarvelo::fuzz::Require;

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void CheckRoundTrip(Extended x) {
  const std::string text = tarvelo::FormatNumber(x);
  Require(tarvelo::fuzz::IsNumberText(text), "FormatNumber writes a number text", text);
  Extended back = 0;
  try {
    back = tarvelo::ParseNumber(text);
  } catch (const tarvelo::Fault&) {
    Fail("ParseNumber rejects what FormatNumber wrote", text);
  }
  Require(tarvelo::FormatNumber(back) == text, "the value read back is written as the same text", text);
  const std::string negated = tarvelo::FormatNumber(-x);
  if (text == "0") {
    Require(negated == "0", "zero of either sign is written 0", negated);
  } else if (text.front() == '-') {
    Require(negated == text.substr(1), "a negated value gets the same digits", negated);
  } else {
    Require(negated == "-" + text, "a negated value gets the same digits", negated);
  }
}

// An extended value from 10 bytes: 64 significand bits, 15 exponent bits and a sign, made canonical
// (the explicit leading bit follows the exponent); infinities and NaNs are skipped.
bool ExtendedFromBytes(const std::uint8_t* p, Extended& x) {
  std::uint64_t significand;
  std::memcpy(&significand, p, sizeof significand);
  const unsigned signExponent = p[8] | (p[9] << 8);
  const int biased = static_cast<int>(signExponent & 0x7FFF);
  if (biased == 0x7FFF) return false;
  constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
  significand = biased == 0 ? significand & ~kLeadingBit : significand | kLeadingBit;
  x = Extended::FromBits(static_cast<std::uint16_t>(signExponent), significand);
  return true;
}

// Exact: long double holds every finite extended value, on x86 and where it is binary128.
long double AsLongDouble(Extended x) {
  const int biased = x.SignExponent() & 0x7FFF;
  const long double magnitude =
      std::ldexp(static_cast<long double>(x.Significand()), (biased == 0 ? 1 : biased) - 16383 - 63);
  return x.SignBit() ? -magnitude : magnitude;
}

void CheckReading(std::string_view text) {
  const tarvelo::fuzz::NumberGrammar g = tarvelo::fuzz::ReadNumberGrammar(text);
  bool read = true;
  Extended value = 0;
  try {
    value = tarvelo::ParseNumber(text);
  } catch (const tarvelo::ConversionFault&) {
    read = false;
  } catch (const std::exception& e) {
    Fail(std::string("ParseNumber raised something other than a conversion fault: ") + e.what(), text);
  }

  constexpr double kUntouched = -98765.4321;
  double stored = kUntouched;
  const bool tried = tarvelo::TryParseNumber(text, stored);

  if (!read) {
    // Either the grammar says no, or the value is beyond the extended range (about 1.19E4932).
    const bool withinRange = !g.allZero && g.significantDigits <= 4931 && g.Magnitude() <= 4931;
    Require(!(g.accepted && (g.allZero || withinRange)), "ParseNumber rejects a number text within range", text);
    Require(!tried && SameBits(stored, kUntouched),
            "TryParseNumber says no, and writes nothing, where ParseNumber does", text);
    return;
  }
  Require(g.accepted, "ParseNumber accepts a text that its grammar rejects", text);
  Require(!value.IsNaN() && !value.IsInf(), "ParseNumber gives a finite value", text);
  Require(value.SignBit() == g.negative, "the value has the sign of the text", text);
  if (g.allZero) {
    Require(value == 0, "digits that are all zero give zero", text);
  } else if (g.Magnitude() > -4900) {
    // 10^(magnitude-1) <= |value| < 10^magnitude, give or take the rounding of the last digits.
    const long double log = std::log10(AsLongDouble(value.Abs()));
    Require(log > g.Magnitude() - 1 - 1e-9L && log < g.Magnitude() + 1e-9L, "the value has the text's magnitude", text);
  }
  const double asDouble = value.ToDouble();
  if (std::isinf(asDouble)) {
    Require(!tried && SameBits(stored, kUntouched), "TryParseNumber says no to a value beyond the double range", text);
  } else {
    Require(tried && SameBits(stored, asDouble), "TryParseNumber gives the value rounded to a double", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= sizeof(double)) {
    double d;
    std::memcpy(&d, data, sizeof d);
    if (std::isfinite(d)) {
      CheckRoundTrip(d);
      const std::string text = tarvelo::FormatNumber(d);
      if (std::isnormal(d)) {
        double back = 0;
        const bool tried = tarvelo::TryParseNumber(text, back);
        // Only the largest doubles can round beyond the range once written with 15 digits.
        Require(tried || std::fabs(d) >= 1.797693134862315e308, "TryParseNumber reads back a double's text", text);
        if (tried) Require(tarvelo::FormatNumber(back) == text, "a normal double's text survives a double", text);
      }
    }
  }
  Extended x;
  if (size >= 10 && ExtendedFromBytes(data, x)) CheckRoundTrip(x);
  CheckReading(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}

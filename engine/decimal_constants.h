#pragma once
// The constants of the functions, each the extended value nearest to its decimal or to the real
// number, written as bits so that every build and every machine has the very same values.

#include "engine/extended.h"

namespace tarvelo {

// 0.01: the percent operator multiplies by this.
inline constexpr Extended kOneHundredth = Extended::FromBits(0x3FF8, 0xA3D70A3D70A3D70Au);
// The rates of the income tax brackets: 0.03, 0.1, 0.2, 0.25, 0.3, 0.35, 0.45.
inline constexpr Extended kThreeHundredths = Extended::FromBits(0x3FF9, 0xF5C28F5C28F5C28Fu);
inline constexpr Extended kOneTenth = Extended::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCDu);
inline constexpr Extended kTwoTenths = Extended::FromBits(0x3FFC, 0xCCCCCCCCCCCCCCCDu);
inline constexpr Extended kOneQuarter = Extended::FromBits(0x3FFD, 0x8000000000000000u);
inline constexpr Extended kThreeTenths = Extended::FromBits(0x3FFD, 0x999999999999999Au);
inline constexpr Extended kThirtyFiveHundredths = Extended::FromBits(0x3FFD, 0xB333333333333333u);
inline constexpr Extended kFortyFiveHundredths = Extended::FromBits(0x3FFD, 0xE666666666666666u);
// The decimal 3.14159265358979 (degrad, raddeg).
inline constexpr Extended kPi15 = Extended::FromBits(0x4000, 0xC90FDAA2216887DEu);
// pi (s_circ, s_ellip, s_poly).
inline constexpr Extended kPi = Extended::FromBits(0x4000, 0xC90FDAA22168C235u);
// log2(e) (the exponential).
inline constexpr Extended kLog2OfE = Extended::FromBits(0x3FFF, 0xB8AA3B295C17F0BCu);

}  // namespace tarvelo

#pragma once
// ApplyFunction: the dispatch of a built-in function once its arguments are evaluated, and the
// handlers of the single-value functions, which compute their value themselves.

#include <string_view>

#include "engine/error_state.h"
#include "engine/extended.h"
#include "engine/function_table.h"

namespace tarvelo {

// name as spelled in the expression (a name IsKnownFunction accepted), x its first argument,
// argumentText the whole argument list ("1,2.5,-3"). Either stores the function's value in result
// (a double, 0 on entry) or reports its messages through errors. Arithmetic faults propagate.
// The name is compared with ASCII letters lower-cased ("logN" reads "logn"). A second argument is
// the argument text's second field; when it is empty the function reports its missing-argument
// message and does nothing else. A name that is no built-in function changes nothing.
void ApplyFunction(std::string_view name, Extended x, std::string_view argumentText, double& result,
                   ErrorState& errors);

// The handlers of the single-value functions, one per table name (ApplyLogN for "logN"), with
// ApplyFunction's arguments. Each computes in extended precision and stores a double.
// Without a domain test: abs, sin, cos, tan, arctan, degrad (x·kPi15/180), raddeg (x·180/kPi15), int,
// trunc, round, frac, exp, intax (IncomeTax of x as a double).
// With one, reporting its message when x is outside: sqrt, arcsin, arccos, log2, log10, ln, s_circ,
// arcintax (IncomeBeforeTax of x as a double).
// With a second argument, which when missing reports the function's own message: power, logN(a, N),
// roundto(x, n) (x rounded to a multiple of 10^n, |n| < 15), mod(M, N) (whole numbers, the sign of M),
// s_ellip(a, b), s_rect(a, b), s_poly(a, n) (the regular n-gon of side a).
FunctionHandler ApplyAbs, ApplySin, ApplyCos, ApplyTan, ApplyArcTan, ApplyDegRad, ApplyRadDeg, ApplyInt, ApplyTrunc,
    ApplyRound, ApplyFrac, ApplyExp, ApplyIntax;
FunctionHandler ApplySqrt, ApplyArcSin, ApplyArcCos, ApplyLog2, ApplyLog10, ApplyLn, ApplySCirc, ApplyArcIntax;
FunctionHandler ApplyPower, ApplyLogN, ApplyRoundTo, ApplyMod, ApplySEllip, ApplySRect, ApplySPoly;

}  // namespace tarvelo

#pragma once
// ApplyFunction: the dispatch of a built-in function once its arguments are evaluated.

#include <string_view>

#include "engine/error_state.h"
#include "engine/extended.h"

namespace tarvelo {

// name as spelled in the expression (a name IsKnownFunction accepted), x its first argument,
// argumentText the whole argument list ("1,2.5,-3"). Either stores the function's value in result
// (a double, 0 on entry) or reports its messages through errors. Arithmetic faults propagate.
// The name is compared with ASCII letters lower-cased ("logN" reads "logn"). A second argument is
// the argument text's second field; when it is empty the function reports its missing-argument
// message and does nothing else. A name that is no built-in function changes nothing.
void ApplyFunction(std::string_view name, Extended x, std::string_view argumentText, double& result,
                   ErrorState& errors);

}  // namespace tarvelo

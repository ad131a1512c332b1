#include "engine/finance.h"

namespace tarvelo {

// Not built yet.

}  // namespace tarvelo

#include "engine/elementary.h"
#include <stdexcept>

namespace tarvelo {

// Not built yet.
Extended Sine(Extended) { throw std::logic_error("not built yet"); }
Extended Cosine(Extended) { throw std::logic_error("not built yet"); }
Extended Tangent(Extended) { throw std::logic_error("not built yet"); }
Extended ArcTangent2(Extended, Extended) { throw std::logic_error("not built yet"); }
Extended ArcTangent(Extended) { throw std::logic_error("not built yet"); }
Extended ArcSine(Extended) { throw std::logic_error("not built yet"); }
Extended ArcCosine(Extended) { throw std::logic_error("not built yet"); }
Extended Exponential(Extended) { throw std::logic_error("not built yet"); }
Extended NaturalLog(Extended) { throw std::logic_error("not built yet"); }
Extended Log2(Extended) { throw std::logic_error("not built yet"); }
Extended Log10(Extended) { throw std::logic_error("not built yet"); }
Extended LogN(Extended, Extended) { throw std::logic_error("not built yet"); }
Extended SquareRoot(Extended) { throw std::logic_error("not built yet"); }

}  // namespace tarvelo

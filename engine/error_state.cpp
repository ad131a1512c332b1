/*
 * Reporting an error sets this state's own flag and appends to the caller's shared error text.
 */
#include "engine/error_state.h"

namespace tarvelo {

void ReportError(ErrorState& state, std::string_view message) {
  state.flag_ = true;
  // Appends without clearing, so earlier messages stay in the text.
  state.text_->append(message);
  state.text_->push_back(';');
}

}  // namespace tarvelo

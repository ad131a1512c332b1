#include "cli/request_runner.h"

#include <exception>
#include <new>
#include <utility>

namespace tarvelo::cli {

std::string RequestRunner::TerminalView::TakeWarning() { return std::exchange(warning_, std::string()); }

RequestRunner::RequestRunner(const Options& options, const Streams& streams, bool flushEachAnswer, RequestHook hook)
    : options_(options),
      streams_(streams),
      flushEachAnswer_(flushEachAnswer),
      hook_(std::move(hook)),
      view_(hook_),
      model_(engine_, view_) {
  model_.SetDecimalsIndex(options.decimals);
  model_.ToggleHelp();  // to the history view, where Clear() forgets the previous line
}

bool RequestRunner::Run(std::string text) {
  try {
    model_.SetExpressionText(std::move(text));
    const bool succeeded = Calculate();
    Finish();
    return succeeded;
  } catch (const std::bad_alloc&) {
    FailRequest("out of memory on this request", "");
  } catch (const std::exception& error) {
    // Nothing else is known to be thrown; whatever it is ends this request only.
    FailRequest("this request failed: ", error.what());
  }
  return false;
}

bool RequestRunner::Calculate() {
  const app::RequestOutcome outcome = model_.Calculate();
  const std::string warning = view_.TakeWarning();
  switch (outcome) {
    case app::RequestOutcome::Empty: streams_.WriteErr(warning); break;
    case app::RequestOutcome::Succeeded:
      streams_.WriteOut(options_.terse ? model_.ResultText() : model_.HistoryList().back());
      break;
    case app::RequestOutcome::Failed:
      if (options_.terse) {
        streams_.WriteErr(model_.HistoryList().back());
      } else {
        streams_.WriteOut(model_.HistoryList().back());
      }
      streams_.WriteErr(warning);
      break;
  }
  return outcome == app::RequestOutcome::Succeeded;
}

// Writes without allocating: memory may be short. The answers before the failure come first.
void RequestRunner::FailRequest(const char* message, const char* detail) {
  streams_.Flush();
  std::fputs("tarvelo-cli: ", streams_.err);
  std::fputs(message, streams_.err);
  std::fputs(detail, streams_.err);
  std::fputc('\n', streams_.err);
  streams_.Flush();
  // Let go of what the failed request holds, so that the next one starts as from scratch.
  view_.TakeWarning();
  model_.SetExpressionText(std::string());
  if (model_.HelpShown()) model_.Clear();
  model_.Clear();
}

void RequestRunner::Finish() {
  model_.Clear();  // each line stands alone: memory stays flat however many lines come
  if (flushEachAnswer_) streams_.Flush();
}

}  // namespace tarvelo::cli

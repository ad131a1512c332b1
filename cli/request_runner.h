#pragma once
// One calculation request of tarvelo-cli: the text goes through the same model as the window's
// expression box, and its history line is printed (or only the result, when terse). A request that
// runs out of memory, or meets any other exception, fails on its own: the results before it are
// flushed, a message goes to standard error and the next request starts from a clean model.

#include <functional>
#include <string>

#include "app/calculator_model.h"
#include "cli/options.h"
#include "cli/streams.h"
#include "engine/engine.h"

namespace tarvelo::cli {

// A seam for the tests: runs inside every request, while the model appends its history line, so
// that a test build can raise there what a real request could raise.
using RequestHook = std::function<void()>;

class RequestRunner {
 public:
  // With flushEachAnswer, every request's output reaches its file before Run returns.
  RequestRunner(const Options& options, const Streams& streams, bool flushEachAnswer, RequestHook hook = {});

  // One request; false when it was empty or failed.
  bool Run(std::string text);

 private:
  // Holds the request's warning until its history line has been printed, so that the terminal
  // shows them in the order the window would.
  class TerminalView : public app::CalculatorView {
   public:
    explicit TerminalView(const RequestHook& hook) : hook_(hook) {}
    void ShowWarning(std::string_view text, std::string_view) override { warning_.assign(text); }
    void LineAppended() override {
      if (hook_) hook_();
    }
    std::string TakeWarning();

   private:
    const RequestHook& hook_;
    std::string warning_;
  };

  bool Calculate();
  void FailRequest(const char* message, const char* detail);
  void Finish();

  const Options& options_;
  const Streams& streams_;
  const bool flushEachAnswer_;
  const RequestHook hook_;
  Engine engine_;
  TerminalView view_;
  app::CalculatorModel model_;
};

}  // namespace tarvelo::cli

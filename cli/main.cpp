// tarvelo-cli: the calculator in a terminal. Each expression argument, or else each line of standard
// input, is one calculation request on the same model as the window, and its history line is printed.

#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if TARVELO_LINE_EDITING
#include <editline/readline.h>
#endif

#include "cli/options.h"
#include "engine/engine.h"
#include "engine/faults.h"
#include "ui/calculator_model.h"
#include "ui/help_text.h"

namespace tarvelo::cli {
namespace {

void Write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
}

// Where warnings and failures go: standard error, or standard output itself when both name the
// same file (as with 2>&1), which keeps the two in order without a write per line.
std::FILE* errorStream = stderr;

void WriteError(std::string_view text) { Write(errorStream, text); }

bool SameFile(int a, int b) {
  struct stat first, second;
  return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

// Holds the request's warning until its history line has been printed, so that the terminal shows
// them in the order the window would.
class TerminalView : public ui::CalculatorView {
 public:
  void ShowWarning(std::string_view text, std::string_view) override { warning_.assign(text); }
  std::string TakeWarning() { return std::exchange(warning_, std::string()); }

 private:
  std::string warning_;
};

class Session {
 public:
  Session(const Options& options, bool interactive)
      : options_(options), interactive_(interactive), model_(engine_, view_) {
    model_.SetDecimalsIndex(options.decimals);
    model_.ToggleHelp();  // to the history view, where Clear() forgets the previous line
  }

  // One request; false when it was empty or failed.
  bool Run(std::string text) {
    model_.SetExpressionText(std::move(text));
    ui::RequestOutcome outcome;
    try {
      outcome = model_.Calculate();
    } catch (const Fault& fault) {
      // The window's general error report, in terminal form.
      WriteError("tarvelo-cli: " + std::string(fault.what()));
      Finish();
      return false;
    }
    const std::string warning = view_.TakeWarning();
    switch (outcome) {
      case ui::RequestOutcome::Empty:
        WriteError(warning);
        break;
      case ui::RequestOutcome::Succeeded:
        Write(stdout, options_.terse ? model_.ResultText() : model_.HistoryList().back());
        break;
      case ui::RequestOutcome::Failed:
        if (options_.terse) {
          WriteError(model_.HistoryList().back());
        } else {
          Write(stdout, model_.HistoryList().back());
        }
        WriteError(warning);
        break;
    }
    Finish();
    return outcome == ui::RequestOutcome::Succeeded;
  }

 private:
  void Finish() {
    model_.Clear();  // each line stands alone: memory stays flat however many lines come
    if (interactive_) std::fflush(stdout);
  }

  const Options& options_;
  const bool interactive_;
  Engine engine_;
  TerminalView view_;
  ui::CalculatorModel model_;
};

// Lines of a pipe or file: each line, without its "\n" (or "\r\n"), is one request.
bool RunStream(Session& session) {
  bool allSucceeded = true;
  char* buffer = nullptr;
  std::size_t capacity = 0;
  ssize_t length;
  while ((length = ::getline(&buffer, &capacity, stdin)) >= 0) {
    std::size_t size = static_cast<std::size_t>(length);
    if (size > 0 && buffer[size - 1] == '\n') --size;
    if (size > 0 && buffer[size - 1] == '\r') --size;
    allSucceeded &= session.Run(std::string(buffer, size));
  }
  std::free(buffer);
  return allSucceeded;
}

constexpr const char* kGreeting = "Tarvelo 2.6: Enter calculates, Ctrl-D quits, --help lists the functions.\n";

#if TARVELO_LINE_EDITING
// A person at a terminal: a prompt, line editing and recall of earlier lines.
bool RunInteractive(Session& session) {
  rl_outstream = stderr;  // prompts and echo stay out of redirected results
  stifle_history(1000);
  std::fputs(kGreeting, stderr);
  bool allSucceeded = true;
  std::string previous;
  while (char* line = readline("tarvelo> ")) {
    std::string text(line);
    std::free(line);
    if (!text.empty() && text != previous) {
      add_history(text.c_str());
      previous = text;
    }
    allSucceeded &= session.Run(std::move(text));
  }
  std::fputc('\n', stderr);
  return allSucceeded;
}
#else
// A person at a terminal, in a build without line editing: a prompt, and the terminal's own editing.
bool RunInteractive(Session& session) {
  std::fputs(kGreeting, stderr);
  bool allSucceeded = true;
  char* buffer = nullptr;
  std::size_t capacity = 0;
  ssize_t length;
  for (;;) {
    std::fputs("tarvelo> ", stderr);
    std::fflush(stderr);
    if ((length = ::getline(&buffer, &capacity, stdin)) < 0) break;
    std::size_t size = static_cast<std::size_t>(length);
    if (size > 0 && buffer[size - 1] == '\n') --size;
    allSucceeded &= session.Run(std::string(buffer, size));
  }
  std::free(buffer);
  std::fputc('\n', stderr);
  return allSucceeded;
}
#endif

int Main(int argc, char** argv) {
  // Line editing must know UTF-8 characters, the only text the calculator speaks; where the
  // user's locale is not a UTF-8 one, the C library's own UTF-8 locale stands in. Only the
  // character classes change: numbers keep the "." of the C locale.
  std::setlocale(LC_CTYPE, "");
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");

  std::vector<std::string_view> args(argv + 1, argv + argc);
  const ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "tarvelo-cli: %s\n%.*s\nTry 'tarvelo-cli --help' for more information.\n",
                 parsed.error.c_str(), static_cast<int>(Synopsis().size()), Synopsis().data());
    return 2;
  }
  const Options& options = parsed.options;
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    std::fputc('\n', stdout);
    for (std::string_view line : ui::HelpLines()) Write(stdout, line);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (options.version) {
    Write(stdout, VersionText());
    return std::fflush(stdout) == 0 ? 0 : 1;
  }

  const bool interactive = options.expressions.empty() && ::isatty(STDIN_FILENO);
  static char outputBuffer[1 << 16];
  static char errorBuffer[1 << 16];
  if (!interactive) std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
  if (SameFile(STDOUT_FILENO, STDERR_FILENO)) {
    errorStream = stdout;
  } else if (!interactive && !::isatty(STDERR_FILENO)) {
    std::setvbuf(stderr, errorBuffer, _IOFBF, sizeof errorBuffer);  // nobody reads it line by line
  }

  Session session(options, interactive);
  bool allSucceeded = true;
  if (!options.expressions.empty()) {
    for (const std::string& expression : options.expressions) allSucceeded &= session.Run(expression);
  } else if (interactive) {
    allSucceeded = RunInteractive(session);
  } else {
    allSucceeded = RunStream(session);
  }

  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fputs("tarvelo-cli: could not write the results\n", stderr);
    return 1;
  }
  return allSucceeded ? 0 : 1;
}

}  // namespace
}  // namespace tarvelo::cli

int main(int argc, char** argv) { return tarvelo::cli::Main(argc, argv); }

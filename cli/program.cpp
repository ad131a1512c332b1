#include "cli/program.h"

#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "app/help_text.h"
#include "cli/options.h"
#include "cli/sessions.h"
#include "cli/streams.h"

namespace tarvelo::cli {
namespace {

bool SameFile(int a, int b) {
  struct stat first, second;
  return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

constexpr std::string_view kTerminalHistoryHelpLine = " 5、历史计算记录，按上下箭头键可调出以前的输入重新修改计算";

int PrintAndExit(const Streams& streams, const Options& options) {
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    std::fputc('\n', stdout);
    // The help lines of the expression language, with the terminal's way back to an earlier
    // line in place of the window's double click.
    for (std::string_view line : app::HelpLines()) {
      streams.WriteOut(line.find("双击") == std::string_view::npos ? line : kTerminalHistoryHelpLine);
    }
  } else {
    streams.WriteOut(VersionText());
  }
  return std::fflush(stdout) == 0 ? kAllSucceeded : kSomeFailed;
}

int Run(int argc, char** argv, RequestHook hook) {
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
    return kTrouble;
  }
  const Options& options = parsed.options;
  Streams streams;
  if (options.help || options.version) return PrintAndExit(streams, options);

  const bool atTerminal = options.expressions.empty() && ::isatty(STDIN_FILENO);
  static char outputBuffer[1 << 16];
  static char errorBuffer[1 << 16];
  if (!atTerminal) std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
  if (SameFile(STDOUT_FILENO, STDERR_FILENO)) {
    streams.err = stdout;
  } else if (!atTerminal && !::isatty(STDERR_FILENO)) {
    std::setvbuf(stderr, errorBuffer, _IOFBF, sizeof errorBuffer);  // nobody reads it line by line
  }

  RequestRunner runner(options, streams, /*flushEachAnswer=*/atTerminal, std::move(hook));
  int status;
  if (!options.expressions.empty()) {
    status = RunArguments(runner, options.expressions);
  } else if (atTerminal) {
    status = RunTerminal(runner, streams);
  } else {
    status = RunLines(runner, streams);
  }

  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fputs("tarvelo-cli: could not write the results\n", stderr);
    return kSomeFailed;
  }
  if (streams.err != stdout) std::fflush(streams.err);
  return status;
}

// The last guard: written without allocating, since memory may be what ran out.
int Stopped(const char* what) {
  std::fflush(stdout);
  std::fputs("tarvelo-cli: stopped: ", stderr);
  std::fputs(what, stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  return kSomeFailed;
}

}  // namespace

int RunProgram(int argc, char** argv, RequestHook hook) {
  try {
    return Run(argc, argv, std::move(hook));
  } catch (const std::bad_alloc&) {
    return Stopped("out of memory");
  } catch (const std::exception& error) {
    return Stopped(error.what());
  } catch (...) {
    return Stopped("an unexpected error");
  }
}

}  // namespace tarvelo::cli

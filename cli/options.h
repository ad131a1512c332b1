#pragma once
// The command line of tarvelo-cli:
//   tarvelo-cli [--decimals N] [--terse] [--] [EXPRESSION ...]
// Options and expressions may come in any order; "--" ends the options, so that an expression
// starting with "-" (such as "-2^2") can follow it. A lone "-" is an expression.

#include <string>
#include <string_view>
#include <vector>

namespace tarvelo::cli {

struct Options {
  int decimals = -1;     // -d N, --decimals N, -dN, --decimals=N: -1 (unrounded) or a decimals item 0..9
  bool terse = false;    // -t, --terse: a success prints only its result, a failure goes to standard error
  bool help = false;     // -h, --help
  bool version = false;  // --version
  std::vector<std::string> expressions;  // in order; none means read standard input
};

struct ParsedCommandLine {
  Options options;
  std::string error;  // what was wrong with the arguments, for a usage error; empty when all is well
};

// args are the arguments after the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& args);

// The one-line synopsis, the full usage that --help prints before the help text, and the version line.
std::string_view Synopsis();
std::string UsageText();
std::string VersionText();

}  // namespace tarvelo::cli

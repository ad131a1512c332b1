/*
 * Parses the arguments into Options, stopping at the first bad option with a message in error. It
 * also builds the usage and version texts. ParseCommandLine works left to right: a non-option, or
 * anything after "--", becomes an expression, and the value of -d comes from the same argument or
 * the next one. UsageText puts the app's decimals items, five to a line, between fixed option
 * descriptions.
 */
#include "cli/options.h"

#include "app/calculation_request.h"
#include "tarvelo/version.h"

namespace tarvelo::cli {

namespace {

// Exactly "-1" or one digit: the decimals list has no other indices.
bool ParseDecimals(std::string_view text, int& decimals) {
  // "-1" is the only negative value accepted; "-10" and "10" both fail.
  if (text == "-1") {
    decimals = -1;
    return true;
  }
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
    // A single digit gives its value: "7" gives 7.
    decimals = text[0] - '0';
    return true;
  }
  return false;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  // "x" becomes "'x'" in messages.
  quoted.append(text).push_back('\'');
  return quoted;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
  ParsedCommandLine parsed;
  Options& options = parsed.options;
  // Stores the message and returns a copy of parsed, so the caller can return it at once.
  auto fail = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  auto setDecimals = [&](std::string_view value) {
    if (ParseDecimals(value, options.decimals)) return true;
    parsed.error = "decimals must be -1 or 0 to 9, not " + Quoted(value);
    return false;
  };

  bool optionsEnded = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string_view arg = args[k];
    // Anything shorter than two characters, or without a leading dash, is an expression, so "-"
    // and "5" land here. After "--", even "-t" does.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      options.expressions.emplace_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-t" || arg == "--terse") {
      options.terse = true;
    } else if (arg == "-h" || arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "-d" || arg == "--decimals") {
      // When -d is the last argument, there is no value to take.
      if (k + 1 == args.size()) return fail("option " + Quoted(arg) + " needs a value");
      // The ++k uses up the value, so the loop does not see it as an argument.
      if (!setDecimals(args[++k])) return parsed;
    } else if (arg.starts_with("--decimals=")) {
      // substr(11) skips "--decimals=", so "--decimals=3" gives "3".
      if (!setDecimals(arg.substr(11))) return parsed;
    } else if (arg.starts_with("-d") && !arg.starts_with("--")) {
      // The joined short form: "-d4" gives "4".
      if (!setDecimals(arg.substr(2))) return parsed;
    } else {
      // Any other dash argument ends parsing, an expression such as "-2^2" included, hence the
      // hint.
      return fail("unknown option " + Quoted(arg) + " (put -- before an expression that starts with '-')");
    }
  }
  return parsed;
}

std::string_view Synopsis() { return "Usage: tarvelo-cli [--decimals N] [--terse] [--] [EXPRESSION ...]"; }

std::string UsageText() {
  std::string text(Synopsis());
  text +=
      "\n"
      "Calculates each EXPRESSION as the calculator's expression box would, or each line of\n"
      "standard input when there is none, and prints its history line, such as \"1+2 = 3\".\n"
      "\n"
      "At a terminal, tarvelo-cli prompts with \"tarvelo> \": type an expression and press Enter.\n"
      "Lines are edited as in a shell (Left, Right, Home, End, Ctrl-A, Ctrl-E, Ctrl-K, Ctrl-W,\n"
      "~/.editrc); Up and Down recall earlier lines, those of earlier sessions too, which are\n"
      "kept in $XDG_STATE_HOME/tarvelo/history (~/.local/state/tarvelo/history), the last 1,000.\n"
      "Ctrl-C abandons the line being typed; Ctrl-D on an empty line, or quit or exit, ends.\n"
      "\n"
      "  -d, --decimals N  how to show results: -1 unrounded (the default), or\n";
  const auto& items = app::DecimalsItems();
  for (std::size_t k = 0; k < items.size(); ++k) {
    // Items 0 and 5 open a line with twenty spaces, and the others follow ", ". A break comes
    // after items 4 and 9, so ten items give two lines of five.
    text += k % 5 == 0 ? "                    " : ", ";
    text.append(std::to_string(k)).append(" ").append(items[k]);
    if (k % 5 == 4) text += "\n";
  }
  text +=
      "  -t, --terse       print only the result; a failed line goes to standard error\n"
      "  -h, --help        print this and the calculator's help text\n"
      "      --version     print the version\n"
      "  --                end the options (for an expression that starts with '-')\n"
      "\n"
      "Exit status: 0 when every calculation succeeded, 1 when any was empty or failed (also\n"
      "for lack of memory) or the results could not be written, 2 for a usage error or when\n"
      "standard input could not be read. A session at a terminal ends with 0 unless its input\n"
      "could not be read.\n"
      "\n"
      "The expression language:\n";
  // The text ends on the heading of the expression language; the help lines are printed after it.
  return text;
}

// The version macro is joined by string-literal concatenation, so it must expand to a string
// literal.
std::string VersionText() { return "tarvelo-cli " TARVELO_VERSION_FULL; }

}  // namespace tarvelo::cli

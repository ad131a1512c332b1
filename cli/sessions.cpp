/*
 * Runs the requests of each input mode and turns their outcomes into exit statuses. RunLines pulls
 * lines from a LineReader whose callback flushes the streams before a read would wait. RunTerminal
 * loads the saved history into a LineEditor, then reads, records and runs each line until End, an
 * error or quit. A read failure is reported through ReportReadError and gives kTrouble.
 */
#include "cli/sessions.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "cli/history_file.h"
#include "cli/line_editor.h"
#include "cli/line_reader.h"
#include "tarvelo/version.h"

namespace tarvelo::cli {
namespace {

void ReportReadError(const Streams& streams, int error) {
  // Flushing first keeps earlier answers ahead of the message when both go to one file.
  streams.Flush();
  std::fprintf(streams.err, "tarvelo-cli: cannot read standard input: %s\n", std::strerror(error));
  streams.Flush();
}

// "quit" or "exit" alone on a line, spaces around it allowed.
bool IsQuit(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  // An all-blank line is not quit.
  if (first == std::string_view::npos) return false;
  // Trims spaces and tabs at both ends: "  quit\t" becomes "quit".
  line = line.substr(first, line.find_last_not_of(" \t") + 1 - first);
  return line == "quit" || line == "exit";
}

}  // namespace

int RunArguments(RequestRunner& runner, const std::vector<std::string>& expressions) {
  bool allSucceeded = true;
  // &= still runs every expression after a failure; one failure makes the status 1.
  for (const std::string& expression : expressions) allSucceeded &= runner.Run(expression);
  return allSucceeded ? kAllSucceeded : kSomeFailed;
}

int RunLines(RequestRunner& runner, const Streams& streams) {
  LineReader reader(STDIN_FILENO, [&streams] { streams.Flush(); });
  bool allSucceeded = true;
  std::string line;
  for (;;) {
    switch (reader.Next(line)) {
      case LineReader::Status::Line:
        allSucceeded &= runner.Run(std::move(line));  // a huge line is handed over, not copied
        // A moved-from string is in an unspecified state, so it is cleared before Next reuses it.
        line.clear();
        break;
      // The too-long line was dropped; it counts as a failed request, and reading goes on.
      case LineReader::Status::OutOfMemory:
        streams.Flush();
        std::fputs("tarvelo-cli: out of memory on this request\n", streams.err);
        allSucceeded = false;
        break;
      case LineReader::Status::End: return allSucceeded ? kAllSucceeded : kSomeFailed;
      case LineReader::Status::Error: ReportReadError(streams, reader.ErrorNumber()); return kTrouble;
    }
  }
}

int RunTerminal(RequestRunner& runner, const Streams& streams) {
  HistoryFile saved(HistoryFile::DefaultPath(), stderr);
  LineEditor editor("tarvelo-cli", stdin, stderr, "tarvelo> ");  // prompts stay out of redirected results
  std::string previous;
  // previous ends as the last saved line.
  for (const std::string& line : saved.Load()) {
    editor.AddHistory(line);
    previous = line;  // not saved twice in a row across sessions either
  }
  std::fputs("Tarvelo " TARVELO_VERSION
             ": Enter calculates, Up recalls, Ctrl-C drops the line, Ctrl-D or quit ends,\n"
             "tarvelo-cli --help lists the functions.\n",
             stderr);
  std::string line;
  for (;;) {
    switch (editor.ReadLine(line)) {
      case LineEditor::Result::Line: break;
      // Interrupted: nothing runs, and the prompt comes again.
      case LineEditor::Result::Interrupted: continue;
      // Ends the prompt's line on stderr before leaving.
      case LineEditor::Result::End: std::fputc('\n', stderr); return kAllSucceeded;
      case LineEditor::Result::Error: ReportReadError(streams, editor.ErrorNumber()); return kTrouble;
    }
    // quit is neither recorded in history nor run.
    if (IsQuit(line)) return kAllSucceeded;
    // Empty lines and repeats of the line just before are neither recalled twice nor saved.
    if (!line.empty() && line != previous) {
      editor.AddHistory(line);
      saved.Append(line);
      previous = line;
    }
    // The outcome is ignored, since a terminal session ends with kAllSucceeded.
    runner.Run(line);
  }
}

}  // namespace tarvelo::cli

#pragma once
// The three ways tarvelo-cli takes its requests. Each returns the program's exit status.

#include <string>
#include <vector>

#include "cli/request_runner.h"
#include "cli/streams.h"

namespace tarvelo::cli {

// Exit statuses.
inline constexpr int kAllSucceeded = 0;
inline constexpr int kSomeFailed = 1;  // a request was empty or failed, or the results could not be written
inline constexpr int kTrouble = 2;     // a usage error, or standard input could not be read

// Each argument is one request.
int RunArguments(RequestRunner& runner, const std::vector<std::string>& expressions);

// Each line of standard input (a pipe or a file) is one request; the answers so far are flushed
// whenever the next read would wait.
int RunLines(RequestRunner& runner, const Streams& streams);

// A person at a terminal: a prompt, line editing, Ctrl-C, and the history kept between sessions.
// Ends with kAllSucceeded whatever the requests did, since the person has seen each answer.
int RunTerminal(RequestRunner& runner, const Streams& streams);

}  // namespace tarvelo::cli

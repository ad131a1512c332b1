#pragma once
// tarvelo-cli as a whole: the command line, then the requests of the arguments, of standard input
// or of a person at the terminal.

#include "cli/request_runner.h"

namespace tarvelo::cli {

// Returns the exit status. Nothing escapes it: anything thrown past a request is reported on
// standard error after the answers so far are flushed, and the status is 1.
int RunProgram(int argc, char** argv, RequestHook hook = {});

}  // namespace tarvelo::cli

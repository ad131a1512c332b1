// tarvelo-cli: the calculator in a terminal. Each expression argument, or else each line of
// standard input, is one calculation request on the same model as the window, and its history line
// is printed.

#include "cli/program.h"

int main(int argc, char** argv) { return tarvelo::cli::RunProgram(argc, argv); }

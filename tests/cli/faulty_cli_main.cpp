// tarvelo-cli with a fault put inside one request, for the tests of what the program does when a
// request throws: TARVELO_FAULT_AT=N makes the N-th request that appends a history line throw,
// while the model appends it, what TARVELO_FAULT names: bad_alloc, runtime_error or int.

#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string_view>

#include "cli/program.h"

int main(int argc, char** argv) {
  const char* at = std::getenv("TARVELO_FAULT_AT");
  const char* fault = std::getenv("TARVELO_FAULT");
  const long faultAt = at != nullptr ? std::atol(at) : 0;
  const std::string_view kind = fault != nullptr ? fault : "bad_alloc";
  long requests = 0;
  return tarvelo::cli::RunProgram(argc, argv, [&] {
    if (++requests != faultAt) return;
    if (kind == "bad_alloc") throw std::bad_alloc();
    if (kind == "runtime_error") throw std::runtime_error("injected fault");
    throw 42;
  });
}

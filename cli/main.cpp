#include <cstdio>

// Not built yet.
int main() {
  std::fputs("tarvelo-cli: not built yet\n", stderr);
  return 1;
}

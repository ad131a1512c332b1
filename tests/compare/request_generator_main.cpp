// tarvelo-requests: prints generated calculation requests, one a line, for scripts/compare.sh.
//   tarvelo-requests [--seed N] [--count N] [--stats]
// --stats also tells on standard error how many requests call each function and hold each feature.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "tests/compare/request_generator.h"

namespace {

bool ReadNumber(const char* text, std::uint64_t& value) {
  char* end = nullptr;
  value = std::strtoull(text, &end, 10);
  return end != text && *end == '\0' && text[0] != '-';
}

int Usage() {
  std::fputs("Usage: tarvelo-requests [--seed N] [--count N] [--stats]\n", stderr);
  return 2;
}

// Counts requests that hold each feature; a function counts when its name is followed by "(".
class Coverage {
 public:
  void Add(const std::string& request) {
    ++requests_;
    for (const auto& recipe : tarvelo::compare::FunctionRecipes()) {
      if (request.find(std::string(recipe.name) + "(") != std::string::npos) ++counts_[std::string(recipe.name)];
    }
    static constexpr std::string_view features[] = {
        "+", "-", "*", "/", "^", "%", "!", "(", "@@", "pi", "PI", " ", "--", "9223372036854775808", "1.5707963267949"};
    for (std::string_view feature : features) {
      if (request.find(feature) != std::string::npos) ++counts_["'" + std::string(feature) + "'"];
    }
    if (request.size() > 200) ++counts_["longer than 200"];
  }

  void Print() const {
    std::fprintf(stderr, "%llu requests; requests holding each:\n", static_cast<unsigned long long>(requests_));
    for (const auto& [name, count] : counts_) {
      std::fprintf(stderr, "  %-22s %8llu\n", name.c_str(), static_cast<unsigned long long>(count));
    }
  }

 private:
  std::uint64_t requests_ = 0;
  std::map<std::string, std::uint64_t> counts_;
};

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 1;
  std::uint64_t count = 1000;
  bool stats = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--stats") {
      stats = true;
    } else if ((arg == "--seed" || arg == "--count") && i + 1 < argc) {
      if (!ReadNumber(argv[++i], arg == "--seed" ? seed : count)) return Usage();
    } else {
      return Usage();
    }
  }
  tarvelo::compare::RequestGenerator generator(seed);
  Coverage coverage;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::string request = generator.Next();
    std::fwrite(request.data(), 1, request.size(), stdout);
    std::fputc('\n', stdout);
    if (stats) coverage.Add(request);
  }
  if (stats) coverage.Print();
  return std::fflush(stdout) == 0 ? 0 : 1;
}

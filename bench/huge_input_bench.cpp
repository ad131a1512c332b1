// Huge and deep inputs, each at 1 KB, 10 KB, 100 KB and 1 MB, so that the growth can be read off:
// time per calculation, and the peak heap that one request needs (peak_MB, counted by this
// program's allocator above what was held before the text was set, the text included) and that
// peak per byte of the text (peak_per_byte; at most 5 is required, and tests/app/request_memory_test
// holds it). Every shape must finish in well under a second at 1 MB, either evaluated or failing
// with its messages.
//
// The terminal program is run as a child, on generated standard input (up to 1,000,000 lines) and
// on one 20 MB line of each shape (CliLine): its peak_MB is the child's own peak resident size
// (VmHWM, read as it exits), for CliLine above that of a run on one short line (base_MB), and
// peak_per_byte that excess per byte of the line; child_cpu_ms is the child's processor time. It is
// looked for beside this program (../cli/tarvelo-cli) unless TARVELO_CLI names it.
//
//   huge_input_bench --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "app/calculator_model.h"
#include "bench/heap_peak.h"
#include "bench/hostile_shapes.h"
#include "engine/engine.h"

namespace {

using tarvelo::bench::CallsInARow;
using tarvelo::bench::Constants;
using tarvelo::bench::Definitions;
using tarvelo::bench::LongNumber;
using tarvelo::bench::NestedCalls;
using tarvelo::bench::NestedParentheses;
using tarvelo::bench::RandomBytes;
using tarvelo::bench::Signs;
using tarvelo::bench::Sum;

constexpr double kMegabyte = 1024.0 * 1024.0;

// Random bytes as one line: a line break would end it early.
std::string CliRandomBytes(std::size_t bytes) {
  std::string text = RandomBytes(bytes);
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

class SilentView : public tarvelo::app::CalculatorView {
 public:
  void ShowWarning(std::string_view, std::string_view) override {}
};

// One whole calculation request per iteration, as the window makes it.
void Request(benchmark::State& state, std::string (*shape)(std::size_t)) {
  const std::string text = shape(static_cast<std::size_t>(state.range(0)));
  tarvelo::Engine engine;
  SilentView view;
  const std::size_t peak = tarvelo::bench::RequestHeapPeak(text);
  bool succeeded = false;
  for (auto _ : state) {
    tarvelo::app::CalculatorModel model(engine, view);
    model.SetExpressionText(text);
    succeeded = model.Calculate() == tarvelo::app::RequestOutcome::Succeeded;
    benchmark::DoNotOptimize(succeeded);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["peak_MB"] = static_cast<double>(peak) / kMegabyte;
  state.counters["peak_per_byte"] = static_cast<double>(peak) / static_cast<double>(text.size());
  state.counters["evaluated"] = succeeded ? 1 : 0;
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.SetComplexityN(state.range(0));
}

// ---------------------------------------------------------------------------------------------
// The terminal program on standard input.

std::string CliPath() {
  if (const char* named = std::getenv("TARVELO_CLI")) return named;
#ifdef TARVELO_CLI_PATH
  return TARVELO_CLI_PATH;
#else
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return "tarvelo-cli";
  std::string path(self, static_cast<std::size_t>(length));
  path.erase(path.rfind('/') + 1);
  return path + "../cli/tarvelo-cli";
#endif
}

// count lines of every kind: values, errors, definitions, full-width signs and empty lines; about
// 8.5 bytes a line.
std::string CliInput(std::size_t count) {
  static constexpr std::string_view kLines[] = {
      "1+2", "sin(1)+(-2+(3-4))*20%", "1/0", "a+b @@a=1,b=2", "", "max（1，2）", "15!", "x+1",
  };
  std::string input;
  input.reserve(count * 9);
  for (std::size_t i = 0; i < count; ++i) {
    input += kLines[i % std::size(kLines)];
    input += '\n';
  }
  return input;
}

// One run of the terminal program on the file at inputPath, its output thrown away.
struct ChildRun {
  bool ran = false;
  long peakKilobytes = 0;  // the child's peak resident size
  double cpuSeconds = 0;   // user and system
};

// The peak resident size (VmHWM) of process pid, in kilobytes, or 0.
long PeakKilobytes(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/status";
  std::FILE* status = std::fopen(path.c_str(), "r");
  if (!status) return 0;
  long kilobytes = 0;
  char line[256];
  while (std::fgets(line, sizeof line, status)) {
    if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1) break;
  }
  std::fclose(status);
  return kilobytes;
}

// The child's peak is read from its own status as it exits, held there by tracing it: the peak that
// the system reports for a child (ru_maxrss) also counts what this program held when it forked.
ChildRun RunCli(const std::string& cli, const char* inputPath) {
  ChildRun run;
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(inputPath, O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0) _exit(127);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execl(cli.c_str(), cli.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (child < 0) return run;
  int status = 0;
  rusage usage{};
  bool traced = false;
  for (;;) {
    if (wait4(child, &status, 0, &usage) != child) return run;
    if (!WIFSTOPPED(status)) break;
    int signal = 0;
    if (!traced) {
      traced = true;  // the stop after exec
      ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
    } else if ((status >> 8) == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      run.peakKilobytes = PeakKilobytes(child);
    } else {
      signal = WSTOPSIG(status);
    }
    ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return run;
  run.ran = true;
  if (run.peakKilobytes == 0) run.peakKilobytes = usage.ru_maxrss;
  run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return run;
}

// Writes text to a new temporary file; its path goes to path (a mkstemp template). False on failure.
bool WriteInputFile(const std::string& text, char* path) {
  const int fd = mkstemp(path);
  if (fd < 0) return false;
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return written;
}

void Cli(benchmark::State& state) {
  const std::size_t lines = static_cast<std::size_t>(state.range(0));
  std::string input = CliInput(lines);
  const std::string cli = CliPath();
  char inputPath[] = "/tmp/tarvelo-bench-XXXXXX";
  if (!WriteInputFile(input, inputPath)) {
    state.SkipWithError("could not write the input file");
    return;
  }
  const std::size_t inputBytes = input.size();
  // This program lets go of what it no longer needs before the child starts.
  std::string().swap(input);
  malloc_trim(0);
  long peakKilobytes = 0;
  double cpuSeconds = 0;
  for (auto _ : state) {
    const ChildRun run = RunCli(cli, inputPath);
    if (!run.ran) {
      state.SkipWithError(("could not run " + cli).c_str());
      break;
    }
    peakKilobytes = std::max(peakKilobytes, run.peakKilobytes);
    cpuSeconds += run.cpuSeconds;
  }
  unlink(inputPath);
  state.counters["bytes"] = static_cast<double>(inputBytes);
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["peak_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
  // The child's own processor time, user and system, per run: the wall time above includes waiting.
  state.counters["child_cpu_ms"] =
      state.iterations() ? cpuSeconds * 1000.0 / static_cast<double>(state.iterations()) : 0;
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(inputBytes));
}

// The terminal program on one line of a hostile shape: its peak resident size above that of a run on
// a one-line input, per byte of the line.
void CliLine(benchmark::State& state, std::string (*shape)(std::size_t)) {
  const std::string cli = CliPath();
  char basePath[] = "/tmp/tarvelo-bench-XXXXXX";
  char linePath[] = "/tmp/tarvelo-bench-XXXXXX";
  std::size_t bytes = 0;
  {
    std::string line = shape(static_cast<std::size_t>(state.range(0)));
    bytes = line.size();
    line += '\n';
    if (!WriteInputFile("1+1\n", basePath) || !WriteInputFile(line, linePath)) {
      state.SkipWithError("could not write the input files");
      return;
    }
  }
  malloc_trim(0);
  long basePeak = 0;
  long linePeak = 0;
  double cpuSeconds = 0;
  for (auto _ : state) {
    const ChildRun base = RunCli(cli, basePath);
    const ChildRun run = RunCli(cli, linePath);
    if (!base.ran || !run.ran) {
      state.SkipWithError(("could not run " + cli).c_str());
      break;
    }
    basePeak = std::max(basePeak, base.peakKilobytes);
    linePeak = std::max(linePeak, run.peakKilobytes);
    cpuSeconds += run.cpuSeconds;
  }
  unlink(basePath);
  unlink(linePath);
  const double over = static_cast<double>(std::max(0L, linePeak - basePeak)) * 1024.0;
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["base_MB"] = static_cast<double>(basePeak) / 1024.0;
  state.counters["peak_MB"] = over / kMegabyte;
  state.counters["peak_per_byte"] = over / static_cast<double>(bytes);
  state.counters["child_cpu_ms"] =
      state.iterations() ? cpuSeconds * 1000.0 / static_cast<double>(state.iterations()) : 0;
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1 << 10)
      ->Arg(10 << 10)
      ->Arg(100 << 10)
      ->Arg(1 << 20)
      ->Unit(benchmark::kMillisecond)
      ->Complexity(benchmark::oN);
}

}  // namespace

BENCHMARK_CAPTURE(Request, Sum, Sum)->Apply(Sizes);
BENCHMARK_CAPTURE(Request, NestedParentheses, NestedParentheses)->Apply(Sizes);
BENCHMARK_CAPTURE(Request, CallsInARow, CallsInARow)->Apply(Sizes);
BENCHMARK_CAPTURE(Request, NestedCalls, NestedCalls)->Apply(Sizes);
BENCHMARK_CAPTURE(Request, LongNumber, LongNumber)->Apply(Sizes);
BENCHMARK_CAPTURE(Request, Definitions, Definitions)->Apply(Sizes);
BENCHMARK_CAPTURE(Request, RandomBytes, RandomBytes)->Apply(Sizes);
BENCHMARK_CAPTURE(Request, Signs, Signs)->Apply(Sizes);
BENCHMARK_CAPTURE(Request, Constants, Constants)->Apply(Sizes);
// Lines of standard input: about 1 KB, 10 KB, 100 KB and 1 MB, then 1,000,000 lines (8.5 MB).
// One line of each shape, 20 MB, for the terminal program's memory.
BENCHMARK_CAPTURE(CliLine, Sum, Sum)->Arg(20 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(CliLine, NestedParentheses, NestedParentheses)
    ->Arg(20 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(CliLine, CallsInARow, CallsInARow)->Arg(20 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(CliLine, NestedCalls, NestedCalls)->Arg(20 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(CliLine, LongNumber, LongNumber)->Arg(20 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(CliLine, Definitions, Definitions)->Arg(20 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(CliLine, RandomBytes, CliRandomBytes)->Arg(20 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(CliLine, Signs, Signs)->Arg(20 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(CliLine, Constants, Constants)->Arg(20 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Cli)
    ->Arg(120)
    ->Arg(1200)
    ->Arg(12000)
    ->Arg(120000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();

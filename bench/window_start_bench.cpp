// How long a window program takes to be on the screen, and the memory it took to get there, timed
// from outside by an X client so that the programs measured need no help of their own:
//   mapped:  from just before the fork to the MapNotify of the program's first top-level window;
//   painted: to the first drawing into that window (a DAMAGE extension event), its first frame;
//   VmHWM:   the program's peak resident size (/proc/PID/status) when the window was mapped.
// Then the program is ended and the next run starts. Runs alternate between the programs (A B A B
// ...), so that the load of a shared machine falls on both alike; the first run of each only warms
// the caches and is not counted.
//
//   window_start_bench [--runs N] PROGRAM_A PROGRAM_B ...
//
// Needs DISPLAY to name an X server without a window manager (bench/run.sh starts an Xvfb). Prints
// one line per run and, per program, the medians, then each program's ratios to PROGRAM_A as lines
//   median NAME mapped_ms M painted_ms P vmhwm_kb K
//   ratio NAME mapped R painted R vmhwm R

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The DAMAGE extension has no xcb header on every machine, so its two requests are written here.
xcb_extension_t gDamageExtension = {"DAMAGE", 0};
constexpr std::uint8_t kDamageQueryVersion = 0;
constexpr std::uint8_t kDamageCreate = 1;
constexpr std::uint8_t kDamageReportNonEmpty = 3;

struct DamageQueryVersionRequest {
  std::uint8_t majorOpcode, minorOpcode;
  std::uint16_t length;
  std::uint32_t clientMajor, clientMinor;
};
struct DamageCreateRequest {
  std::uint8_t majorOpcode, minorOpcode;
  std::uint16_t length;
  std::uint32_t damage, drawable;
  std::uint8_t level, pad[3];
};

unsigned SendRequest(xcb_connection_t* c, std::uint8_t opcode, bool isVoid, void* request, std::size_t size) {
  iovec parts[4];  // xcb uses the two before the request for itself
  parts[2].iov_base = request;
  parts[2].iov_len = size;
  parts[3].iov_base = nullptr;
  parts[3].iov_len = 0;
  xcb_protocol_request_t about = {2, &gDamageExtension, opcode, static_cast<std::uint8_t>(isVoid ? 1 : 0)};
  return xcb_send_request(c, isVoid ? 0 : XCB_REQUEST_CHECKED, parts + 2, &about);
}

// The first event code of DAMAGE, or nothing when the server lacks it.
std::optional<std::uint8_t> StartDamage(xcb_connection_t* c) {
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &gDamageExtension);
  if (ext == nullptr || !ext->present) return std::nullopt;
  DamageQueryVersionRequest request{};
  request.clientMajor = 1;
  request.clientMinor = 1;
  const unsigned sequence = SendRequest(c, kDamageQueryVersion, false, &request, sizeof request);
  xcb_generic_error_t* error = nullptr;
  void* reply = xcb_wait_for_reply(c, sequence, &error);
  std::free(reply);
  if (error != nullptr) {
    std::free(error);
    return std::nullopt;
  }
  return ext->first_event;
}

void WatchDamage(xcb_connection_t* c, xcb_window_t window) {
  DamageCreateRequest request{};
  request.damage = xcb_generate_id(c);
  request.drawable = window;
  request.level = kDamageReportNonEmpty;
  SendRequest(c, kDamageCreate, true, &request, sizeof request);
  xcb_flush(c);
}

long VmHwmKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

struct Run {
  double mappedMs = -1;
  double paintedMs = -1;
  long vmhwmKb = -1;
};

// Waits for every event already on its way and drops it.
void Drain(xcb_connection_t* c) {
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  while (xcb_generic_event_t* event = xcb_poll_for_event(c)) std::free(event);
}

std::optional<Run> RunOnce(xcb_connection_t* c, std::optional<std::uint8_t> damageEvent, const char* program) {
  Drain(c);
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
    }
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }

  Run run;
  xcb_window_t mapped = XCB_NONE;
  const int fd = xcb_get_file_descriptor(c);
  bool done = false;
  while (!done && MillisecondsSince(start) < 20000) {
    pollfd wait{fd, POLLIN, 0};
    poll(&wait, 1, 50);
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      const std::uint8_t type = event->response_type & 0x7F;
      if (type == XCB_CREATE_NOTIFY) {
        const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
        if (damageEvent && !created->override_redirect) WatchDamage(c, created->window);
      } else if (type == XCB_MAP_NOTIFY) {
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        if (mapped == XCB_NONE && !map->override_redirect) {
          run.mappedMs = MillisecondsSince(start);
          run.vmhwmKb = VmHwmKilobytes(pid);
          mapped = map->window;
          if (!damageEvent) done = true;
        }
      } else if (damageEvent && type == *damageEvent) {
        // DamageNotify: the drawable follows the type, level and sequence number.
        std::uint32_t drawable;
        std::memcpy(&drawable, reinterpret_cast<const char*>(event) + 4, 4);
        if (mapped != XCB_NONE && drawable == mapped) {
          run.paintedMs = MillisecondsSince(start);
          done = true;
        }
      }
      std::free(event);
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      std::fprintf(stderr, "%s ended before its window was shown\n", program);
      return std::nullopt;
    }
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  if (!done) {
    std::fprintf(stderr, "%s: no window within 20 s\n", program);
    return std::nullopt;
  }
  return run;
}

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 21;
  std::vector<std::string> programs;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      programs.emplace_back(argv[i]);
    }
  }
  if (programs.empty()) {
    std::fputs("usage: window_start_bench [--runs N] PROGRAM_A [PROGRAM_B ...]\n", stderr);
    return 2;
  }
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(c)) {
    std::fputs("window_start_bench: cannot open the display named by DISPLAY\n", stderr);
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
  const std::optional<std::uint8_t> damageEvent = StartDamage(c);
  if (!damageEvent) std::fputs("window_start_bench: no DAMAGE extension: painted times are not measured\n", stderr);

  std::vector<std::vector<Run>> results(programs.size());
  for (int round = 0; round <= runs; ++round) {
    for (std::size_t p = 0; p < programs.size(); ++p) {
      const std::optional<Run> run = RunOnce(c, damageEvent, programs[p].c_str());
      if (!run) return 1;
      std::printf("run %d %s mapped_ms %.2f painted_ms %.2f vmhwm_kb %ld%s\n", round, BaseName(programs[p]).c_str(),
                  run->mappedMs, run->paintedMs, run->vmhwmKb, round == 0 ? " (warm-up)" : "");
      if (round > 0) results[p].push_back(*run);
    }
  }

  std::vector<double> mapped(programs.size()), painted(programs.size()), hwm(programs.size());
  for (std::size_t p = 0; p < programs.size(); ++p) {
    std::vector<double> m, d, h;
    for (const Run& run : results[p]) {
      m.push_back(run.mappedMs);
      d.push_back(run.paintedMs);
      h.push_back(static_cast<double>(run.vmhwmKb));
    }
    mapped[p] = Median(m);
    painted[p] = Median(d);
    hwm[p] = Median(h);
    std::printf("median %s mapped_ms %.2f painted_ms %.2f vmhwm_kb %.0f\n", BaseName(programs[p]).c_str(), mapped[p],
                painted[p], hwm[p]);
  }
  for (std::size_t p = 1; p < programs.size(); ++p) {
    std::printf("ratio %s mapped %.3f painted %.3f vmhwm %.3f\n", BaseName(programs[p]).c_str(), mapped[p] / mapped[0],
                painted[p] / painted[0], hwm[p] / hwm[0]);
  }
  xcb_disconnect(c);
  return 0;
}

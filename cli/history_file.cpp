#include "cli/history_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tarvelo::cli {
namespace {

// Closes the descriptor, and so releases its lock, on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The whole file from its start; false with errno set on failure.
bool ReadAll(int fd, std::string& text) {
  text.clear();
  char chunk[1 << 14];
  for (off_t offset = 0;;) {
    const ssize_t count = ::pread(fd, chunk, sizeof chunk, offset);
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (count == 0) return true;
    text.append(chunk, static_cast<std::size_t>(count));
    offset += count;
  }
}

// The non-empty lines of text, only the last `keep` of them.
std::vector<std::string> LastLines(std::string_view text, std::size_t keep) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (!line.empty()) lines.push_back(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  const std::size_t first = lines.size() > keep ? lines.size() - keep : 0;
  return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end());
}

// mkdir -p for the directories above path, each new one private to the user.
bool MakeParentDirectories(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string directory = path.substr(0, slash);
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace

HistoryFile::HistoryFile(std::string path, std::FILE* warnings) : path_(std::move(path)), warnings_(warnings) {}

std::string HistoryFile::DefaultPath() {
  // The XDG base directories must be absolute; anything else is ignored as if unset.
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/tarvelo/history";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    const passwd* user = ::getpwuid(::getuid());
    home = user != nullptr ? user->pw_dir : nullptr;
  }
  if (home == nullptr || home[0] != '/') return std::string();
  return std::string(home) + "/.local/state/tarvelo/history";
}

std::vector<std::string> HistoryFile::Load() {
  if (path_.empty()) {
    Warn(ENOENT);
    return {};
  }
  const Descriptor file(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    if (errno != ENOENT) Warn(errno);  // no file yet is the first session, not a fault
    return {};
  }
  std::string text;
  if (::flock(file.get(), LOCK_SH) != 0 || !ReadAll(file.get(), text)) {
    Warn(errno);
    return {};
  }
  return LastLines(text, kHistoryCapacity);
}

void HistoryFile::Append(std::string_view line) {
  if (warned_) return;  // the file failed once already: the session goes on without it
  if (path_.empty()) return Warn(ENOENT);
  const Descriptor file(OpenLockedForAppend());
  if (file.get() < 0) return Warn(errno);
  std::string record(line);
  record.push_back('\n');
  if (!WriteAll(file.get(), record)) return Warn(errno);
  Compact(file.get());
}

// The file, opened for appending and locked, that is still the one at path_: another session may
// have renamed a compacted file over it between the open and the lock.
int HistoryFile::OpenLockedForAppend() {
  if (!MakeParentDirectories(path_)) return -1;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int fd = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat opened, named;
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &opened) == 0) {
      if (::stat(path_.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
        return fd;
      }
      errno = EAGAIN;
    }
    const int error = errno;
    ::close(fd);
    errno = error;
    if (error != EAGAIN) return -1;
  }
  return -1;
}

// Cuts the file back to the capacity once it has run over by the slack; fd is the locked file at path_.
void HistoryFile::Compact(int fd) {
  std::string text;
  if (!ReadAll(fd, text)) return Warn(errno);
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n';
  if (lines <= kHistoryCapacity + kHistorySlack) return;

  std::string kept;
  for (const std::string& line : LastLines(text, kHistoryCapacity)) kept.append(line).push_back('\n');
  std::string temporary = path_ + ".XXXXXX";
  const Descriptor fresh(::mkostemp(temporary.data(), O_CLOEXEC));
  if (fresh.get() < 0) return Warn(errno);
  if (!WriteAll(fresh.get(), kept) || ::fsync(fresh.get()) != 0 || ::rename(temporary.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Warn(error);
  }
}

void HistoryFile::Warn(int error) {
  if (warned_) return;
  warned_ = true;
  std::fprintf(warnings_, "tarvelo-cli: history file %s: %s; this session goes on without it\n",
               path_.empty() ? "(no home directory)" : path_.c_str(), std::strerror(error));
  std::fflush(warnings_);
}

}  // namespace tarvelo::cli

#pragma once
// The line history that tarvelo-cli keeps between terminal sessions: one entered line per line of
// $XDG_STATE_HOME/tarvelo/history (~/.local/state/tarvelo/history when that is not set), the last
// kHistoryCapacity of them.
//
// Sessions running at once share the file safely: each line is appended with O_APPEND in a single
// write, under an exclusive flock, and when the file grows past the capacity and its slack the session that
// holds the lock writes the last kHistoryCapacity lines to a new file and renames it over the old, so a session
// killed at any moment leaves either the old file or the new one, never half of one. A file that
// cannot be read or written costs one warning and nothing else: the session goes on without it.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo::cli {

inline constexpr std::size_t kHistoryCapacity = 1000;
// How far the file may run over the capacity before it is cut back to it, so that a full history
// is not rewritten at every line typed; Load gives only the last kHistoryCapacity lines anyway.
inline constexpr std::size_t kHistorySlack = kHistoryCapacity / 10;

class HistoryFile {
 public:
  // An empty path stands for a file that could not be located; the first use warns of it.
  HistoryFile(std::string path, std::FILE* warnings);

  // Where the history lives for this user, or "" when neither XDG_STATE_HOME (absolute) nor a home
  // directory is known.
  static std::string DefaultPath();

  const std::string& Path() const { return path_; }
  // The saved lines, oldest first, at most kHistoryCapacity; none when there is no file yet.
  std::vector<std::string> Load();
  // Saves one entered line (without its line break).
  void Append(std::string_view line);

 private:
  int OpenLockedForAppend();
  void Compact(int fd);
  void Warn(int error);

  std::string path_;
  std::FILE* warnings_;
  bool warned_ = false;
};

}  // namespace tarvelo::cli

#include "cli/line_editor.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cwchar>

namespace tarvelo::cli {
namespace {

// Ctrl-C while a line is typed: the handler only wakes the reader through this pipe.
int interruptPipe[2] = {-1, -1};

extern "C" void NoteInterrupt(int) {
  const int saved = errno;
  const char byte = 'i';
  [[maybe_unused]] const ssize_t ignored = ::write(interruptPipe[1], &byte, 1);
  errno = saved;
}

bool OpenInterruptPipe() {
  if (interruptPipe[0] >= 0) return true;
  return ::pipe2(interruptPipe, O_CLOEXEC | O_NONBLOCK) == 0;
}

void DrainInterruptPipe() {
  char bytes[64];
  while (::read(interruptPipe[0], bytes, sizeof bytes) > 0) {
  }
}

// Installs the Ctrl-C handler for the time of one ReadLine and puts the old action back after.
class InterruptScope {
 public:
  InterruptScope() {
    struct sigaction action {};
    action.sa_handler = NoteInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the reader's poll must wake up
    ::sigaction(SIGINT, &action, &previous_);
  }
  ~InterruptScope() { ::sigaction(SIGINT, &previous_, nullptr); }
  InterruptScope(const InterruptScope&) = delete;
  InterruptScope& operator=(const InterruptScope&) = delete;

 private:
  struct sigaction previous_ {};
};

}  // namespace

LineEditor::LineEditor(const char* programName, std::FILE* in, std::FILE* echo, std::string prompt)
    : editor_(el_init(programName, in, echo, echo)),
      history_(history_init()),
      echo_(echo),
      prompt_(std::move(prompt)),
      inputFd_(::fileno(in)) {
  OpenInterruptPipe();
  history(history_, &event_, H_SETSIZE, 1000);
  history(history_, &event_, H_SETUNIQUE, 1);
  el_set(editor_, EL_CLIENTDATA, this);
  el_set(editor_, EL_EDITOR, "emacs");
  el_set(editor_, EL_HIST, history, history_);
  el_set(editor_, EL_PROMPT, &LineEditor::Prompt);
  el_set(editor_, EL_SIGNAL, 1);  // libedit mends the terminal on suspend, resume and resize
  el_set(editor_, EL_GETCFN, &LineEditor::ReadCharacterOf);
  el_source(editor_, nullptr);  // the user's ~/.editrc, when there is one
}

LineEditor::~LineEditor() {
  el_end(editor_);
  history_end(history_);
}

char* LineEditor::Prompt(EditLine* editor) {
  void* self = nullptr;
  el_get(editor, EL_CLIENTDATA, &self);
  return static_cast<LineEditor*>(self)->prompt_.data();
}

int LineEditor::ReadCharacterOf(EditLine* editor, wchar_t* character) {
  void* self = nullptr;
  el_get(editor, EL_CLIENTDATA, &self);
  return static_cast<LineEditor*>(self)->ReadCharacter(character);
}

// One character from the terminal, decoded from the locale's multibyte text; 1 when there is one,
// 0 at the end, -1 on an error or a Ctrl-C (which ends el_gets with nothing).
int LineEditor::ReadCharacter(wchar_t* character) {
  for (;;) {
    pollfd sources[2] = {{inputFd_, POLLIN, 0}, {interruptPipe[0], POLLIN, 0}};
    const int ready = ::poll(sources, interruptPipe[0] >= 0 ? 2 : 1, -1);
    if (ready < 0 && errno != EINTR) {
      error_ = errno;
      return -1;
    }
    if (ready > 0 && (sources[1].revents & POLLIN) != 0) {
      DrainInterruptPipe();
      interrupted_ = true;
      errno = EINTR;
      return -1;
    }
    if (ready <= 0) continue;
    char byte;
    const ssize_t count = ::read(inputFd_, &byte, 1);
    if (count < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      error_ = errno;
      return -1;
    }
    if (count == 0) return 0;
    wchar_t decoded;
    const std::size_t used = std::mbrtowc(&decoded, &byte, 1, &decoding_);
    if (used == static_cast<std::size_t>(-2)) continue;  // more bytes of the character to come
    if (used == static_cast<std::size_t>(-1)) {          // not text: dropped, as libedit does
      decoding_ = std::mbstate_t{};
      continue;
    }
    *character = used == 0 ? L'\0' : decoded;
    return 1;
  }
}

LineEditor::Result LineEditor::ReadLine(std::string& line) {
  const InterruptScope interrupts;
  DrainInterruptPipe();  // a Ctrl-C from before this prompt is not meant for it
  interrupted_ = false;
  error_ = 0;
  int count = 0;
  const char* text = el_gets(editor_, &count);
  if (interrupted_) {
    std::fputs("^C\n", echo_);
    std::fflush(echo_);
    return Result::Interrupted;
  }
  if (text == nullptr || count <= 0) {
    if (error_ != 0) return Result::Error;
    return Result::End;
  }
  line.assign(text, static_cast<std::size_t>(count));
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return Result::Line;
}

void LineEditor::AddHistory(const std::string& line) { history(history_, &event_, H_ENTER, line.c_str()); }

}  // namespace tarvelo::cli

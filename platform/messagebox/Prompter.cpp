/*
 * Sends message boxes to one process-wide prompter, kept with its settings in function-local
 * statics. messageBox() copies the shared pointer under the global lock and calls the prompter
 * outside it, so a box that waits for an answer blocks neither other boxes nor setPrompter(). Once
 * endMessageBoxes() has set its flag, messageBox() bypasses the prompter, logs the text and
 * answers as if the box had been closed. RecordingPrompter keeps its script and its record under a
 * lock of its own.
 */
#include "platform/messagebox/Prompter.h"

#include <atomic>
#include <cstdio>

#include "platform/text/Windows1252.h"

namespace platform {
inline namespace messagebox {
namespace {

class StderrPrompter : public Prompter {
 public:
  int messageBox(const std::string& text, const std::string& caption, unsigned style) override {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    return mb::firstButtonResult(style);
  }
};

// Not recursive: code holding it must not call applicationName(), prompter() or another function
// here that locks it.
std::mutex& globalLock() {
  static std::mutex lock;
  return lock;
}

std::shared_ptr<Prompter>& installed() {
  static std::shared_ptr<Prompter> current = std::make_shared<StderrPrompter>();
  return current;
}

// prompter() hands out references: a replaced prompter stays alive so that a
// caller still holding one never dangles.
std::vector<std::shared_ptr<Prompter>>& retired() {
  static std::vector<std::shared_ptr<Prompter>> list;
  return list;
}

std::atomic<bool>& utf8Texts() {
  static std::atomic<bool> utf8{false};
  return utf8;
}

std::string& appName() {
  static std::string name = "Korvane";
  return name;
}

std::atomic<bool> boxesEnded{false};

std::function<void(const std::string&)>& unshownLog() {
  static std::function<void(const std::string&)> log;
  return log;
}

}  // namespace

// Icon bits are masked off first: style 0x34 (YESNO with a warning icon) gives 0x4 and so IDYES,
// 6.
int mb::firstButtonResult(unsigned style) {
  switch (buttonsOf(style)) {
    case OKCANCEL:
      return IDOK;
    case ABORTRETRYIGNORE:
      return IDABORT;
    case YESNOCANCEL:
    case YESNO:
      return IDYES;
    case RETRYCANCEL:
      return IDRETRY;
    default:
      return IDOK;
  }
}

// For the same style 0x34 this gives IDNO, 7, since a YESNO box has no Cancel.
int mb::closeResult(unsigned style) {
  switch (buttonsOf(style)) {
    case OKCANCEL:
    case YESNOCANCEL:
    case RETRYCANCEL:
      return IDCANCEL;
    case YESNO:
      return IDNO;
    case ABORTRETRYIGNORE:
      return IDABORT;
    default:
      return IDOK;
  }
}

Prompter& prompter() {
  std::lock_guard<std::mutex> guard(globalLock());
  return *installed();
}

void setPrompter(std::shared_ptr<Prompter> prompter) {
  std::lock_guard<std::mutex> guard(globalLock());
  // The list is not trimmed, so each replaced prompter lives until the process exits.
  retired().push_back(installed());
  installed() = prompter ? std::move(prompter) : std::make_shared<StderrPrompter>();
}

int messageBox(const std::string& text, unsigned style, const std::string& caption) {
  // Resolved before the lock below is taken, because applicationName() locks the same mutex.
  const std::string title = caption.empty() ? applicationName() : caption;
  if (boxesEnded.load()) {
    logUnshownBox(text, title);
    return mb::closeResult(style);
  }
  std::shared_ptr<Prompter> current;
  {
    std::lock_guard<std::mutex> guard(globalLock());
    current = installed();
  }
  return current->messageBox(text, title, style);
}

void endMessageBoxes() {
  // Set before closeAll(), so calls that start later go to the log. A call already past the check
  // can still reach the prompter, which is why closeAll() must also keep later boxes off the
  // screen.
  boxesEnded.store(true);
  std::shared_ptr<Prompter> current;
  {
    std::lock_guard<std::mutex> guard(globalLock());
    current = installed();
  }
  current->closeAll();
}

bool messageBoxesEnded() { return boxesEnded.load(); }

void setUnshownBoxLog(std::function<void(const std::string& line)> log) {
  std::lock_guard<std::mutex> guard(globalLock());
  unshownLog() = std::move(log);
}

void logUnshownBox(const std::string& text, const std::string& caption) {
  // Copied under the lock and run outside it, so the log function may itself call functions that
  // take the global lock.
  std::function<void(const std::string&)> log;
  {
    std::lock_guard<std::mutex> guard(globalLock());
    log = unshownLog();
  }
  const std::string line = "[" + caption + "] " + text;
  if (log) {
    log(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

void setApplicationName(const std::string& name) {
  std::lock_guard<std::mutex> guard(globalLock());
  appName() = name;
}

void setBoxTextsUtf8(bool utf8) { utf8Texts() = utf8; }

bool boxTextsUtf8() { return utf8Texts(); }

std::string boxText(const QString& text) { return boxTextsUtf8() ? text.toStdString() : toWindows1252(text); }

QString shownBoxText(std::string_view text) {
  if (!boxTextsUtf8()) return fromWindows1252(text);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string applicationName() {
  std::lock_guard<std::mutex> guard(globalLock());
  return appName();
}

int RecordingPrompter::messageBox(const std::string& text, const std::string& caption, unsigned style) {
  std::lock_guard<std::mutex> guard(lock_);
  shown_.push_back({text, caption, style});
  if (!answers_.empty()) {
    int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  // Zero means no default is set, so setDefaultAnswer(0) brings back the first button's result.
  return defaultAnswer_ != 0 ? defaultAnswer_ : mb::firstButtonResult(style);
}

void RecordingPrompter::queueAnswer(int answer) {
  std::lock_guard<std::mutex> guard(lock_);
  answers_.push_back(answer);
}

void RecordingPrompter::setDefaultAnswer(int answer) {
  std::lock_guard<std::mutex> guard(lock_);
  defaultAnswer_ = answer;
}

std::vector<RecordingPrompter::Shown> RecordingPrompter::shown() const {
  std::lock_guard<std::mutex> guard(lock_);
  return shown_;
}

std::vector<std::string> RecordingPrompter::texts() const {
  std::lock_guard<std::mutex> guard(lock_);
  std::vector<std::string> out;
  for (const Shown& s : shown_) out.push_back(s.text);
  return out;
}

// Drops the record and the unused answers; the default answer stays in force.
void RecordingPrompter::clear() {
  std::lock_guard<std::mutex> guard(lock_);
  shown_.clear();
  answers_.clear();
}

ScopedRecordingPrompter::ScopedRecordingPrompter() : recorder_(std::make_shared<RecordingPrompter>()) {
  setPrompter(recorder_);
}

// Null installs a new StderrPrompter; the prompter that was installed before the guard does not
// come back.
ScopedRecordingPrompter::~ScopedRecordingPrompter() { setPrompter(nullptr); }

}  // namespace messagebox
}  // namespace platform

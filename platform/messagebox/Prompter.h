#pragma once
// Message boxes go through one injectable prompter. Programs install the Qt
// prompter (platform/gui/QtPrompter.h) in main(); tests install a
// RecordingPrompter that answers from a script. Texts are 8-bit
// (Windows-1252) as the suite holds them, or UTF-8 in a program that holds its
// text so (setBoxTextsUtf8). Style flags and results keep the Windows values
// so the suite's calls read the same.

#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
inline namespace messagebox {

namespace mb {
// Buttons
constexpr unsigned OK = 0x0;
constexpr unsigned OKCANCEL = 0x1;
constexpr unsigned ABORTRETRYIGNORE = 0x2;
constexpr unsigned YESNOCANCEL = 0x3;
constexpr unsigned YESNO = 0x4;
constexpr unsigned RETRYCANCEL = 0x5;
// Icons
constexpr unsigned ICONSTOP = 0x10;
constexpr unsigned ICONERROR = 0x10;
constexpr unsigned ICONQUESTION = 0x20;
constexpr unsigned ICONEXCLAMATION = 0x30;
constexpr unsigned ICONWARNING = 0x30;
constexpr unsigned ICONINFORMATION = 0x40;
// Results
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

constexpr unsigned buttonsOf(unsigned style) { return style & 0xF; }
constexpr unsigned iconOf(unsigned style) { return style & 0xF0; }
// The result of the first button of a style (what Enter would press).
int firstButtonResult(unsigned style);
// The result of closing the box without a button (Escape, the window's close
// button): Cancel where the box has one, else No, Abort or OK.
int closeResult(unsigned style);
}  // namespace mb

class Prompter {
 public:
  virtual ~Prompter() = default;
  // Shows the box and returns the pressed button's result. Callable from any thread.
  virtual int messageBox(const std::string& text, const std::string& caption, unsigned style) = 0;
  // Answers IDCANCEL to every box still waiting (used by an owner stopping its threads).
  virtual void cancelPending() {}
  // Closes every box on screen and ends every wait for one, each answered
  // with mb::closeResult of its style; later boxes are not shown.
  virtual void closeAll() {}
};

// The process's prompter. Until one is installed, boxes are written to
// standard error and answered with the first button.
Prompter& prompter();
void setPrompter(std::shared_ptr<Prompter> prompter);

// Shorthand: prompter().messageBox(...); the caption defaults to the program's name.
int messageBox(const std::string& text, unsigned style = mb::OK | mb::ICONEXCLAMATION,
               const std::string& caption = {});

// A program that is ending has nobody to answer a box, and a box would keep
// it from ending: from endMessageBoxes() on (a termination signal calls it)
// the boxes open close and every later box goes to the unshown-box log
// instead, answered with mb::closeResult. For good: the program is ending.
void endMessageBoxes();
bool messageBoxesEnded();
// Where a box that is not shown goes, as "[caption] text": the program's log
// (standard error until a program sets its own).
void setUnshownBoxLog(std::function<void(const std::string& line)> log);
void logUnshownBox(const std::string& text, const std::string& caption);
// The report program was a wide-string program: it holds its text as UTF-8
// and says so once at start, so that its boxes show every letter of a name.
// The 8-bit programs keep the default, Windows-1252.
void setBoxTextsUtf8(bool utf8);
bool boxTextsUtf8();
// Text for a box in the form this program's boxes take, and a box's text as
// it shows.
std::string boxText(const QString& text);
QString shownBoxText(std::string_view text);

// The program name used as the default caption ("Scrivo", "Heftor" ...).
void setApplicationName(const std::string& name);
std::string applicationName();

// Records every box and answers from a queue (then with `defaultAnswer`, or
// the first button of the style when that is 0).
class RecordingPrompter : public Prompter {
 public:
  struct Shown {
    std::string text;
    std::string caption;
    unsigned style = 0;
  };

  int messageBox(const std::string& text, const std::string& caption, unsigned style) override;

  void queueAnswer(int answer);
  void setDefaultAnswer(int answer);
  std::vector<Shown> shown() const;
  std::vector<std::string> texts() const;
  void clear();

 private:
  mutable std::mutex lock_;
  std::vector<Shown> shown_;
  std::deque<int> answers_;
  int defaultAnswer_ = 0;
};

// Installs a RecordingPrompter for the lifetime of the guard (tests).
class ScopedRecordingPrompter {
 public:
  ScopedRecordingPrompter();
  ~ScopedRecordingPrompter();
  RecordingPrompter& operator*() { return *recorder_; }
  RecordingPrompter* operator->() { return recorder_.get(); }

 private:
  std::shared_ptr<RecordingPrompter> recorder_;
};

}  // namespace messagebox
}  // namespace platform

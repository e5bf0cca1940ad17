#pragma once
// The prompter of the programs: a QMessageBox with the suite's literal text,
// icon and buttons taken from the mb:: style, answered with the mb:: result.
// On the GUI thread the box runs at once; a worker thread's box is handed to
// the GUI thread and the worker waits for the answer. A stopping owner ends
// those waits (cancelPending, setWorkersRefused) so that it can join its
// threads while the GUI thread is busy.

#include <memory>
#include <string>

#include "platform/messagebox/Prompter.h"

namespace platform {
inline namespace notices {
class NoticeReceiver;
}
inline namespace gui {

class QtPrompter : public Prompter {
 public:
  QtPrompter();
  ~QtPrompter() override;
  QtPrompter(const QtPrompter&) = delete;
  QtPrompter& operator=(const QtPrompter&) = delete;

  int messageBox(const std::string& text, const std::string& caption, unsigned style) override;

  // Every worker waiting for a box gets IDCANCEL now; their boxes close.
  void cancelPending() override;
  // Every box closes, on the GUI thread's and the workers' behalf, answered as
  // its close button would; a box asked for later is logged, not shown.
  void closeAll() override;
  // While refused, boxes asked for by worker threads are not shown and
  // answer IDCANCEL at once (set before joining workers at shutdown, so
  // that none can wait on the GUI thread that is joining it).
  void setWorkersRefused(bool refused);
  // With a receiver, each box is listed among the process's windows under
  // its caption, and a WM_CLOSE sent to it answers as closing the box
  // does (mb::closeResult), so that other processes can find and close it.
  void listBoxesWith(NoticeReceiver* receiver);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace gui
}  // namespace platform

/*
 * Swaps in a Qt message handler that stores matching lines and puts the earlier handler back at
 * the end. Category and lines are static, so only one instance may live at a time.
 */
#pragma once
// Collects the log lines of one category while it lives (any thread).

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace platform::test {

class CapturedLog {
 public:
  explicit CapturedLog(const char* category) {
    // Category and lines are ready before the handler is installed, so the first message is
    // already matched correctly.
    std::lock_guard lock(mutex());
    category_ = category;
    lines_.clear();
    previous_ = qInstallMessageHandler(&CapturedLog::handle);
  }
  ~CapturedLog() { qInstallMessageHandler(previous_); }
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex());
    return lines_;
  }

 private:
  // Qt takes a plain function pointer with no user data, hence the static state. Messages of other
  // categories are dropped, not passed to previous_.
  static void handle(QtMsgType, const QMessageLogContext& context, const QString& text) {
    std::lock_guard lock(mutex());
    if (context.category != nullptr && category_ == context.category) {
      lines_.push_back(text.toStdString());
    }
  }
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }

  QtMessageHandler previous_ = nullptr;
  static inline std::string category_;
  static inline std::vector<std::string> lines_;
};

}  // namespace platform::test

/*
 * Limits how many refused notices reach the log: logRefusedNotice asks one process-wide limit
 * under a lock, then writes its lines outside it.
 */
#include "platform/notices/NoticeLog.h"

#include <mutex>

Q_LOGGING_CATEGORY(lcNotices, "korvane.notices")

namespace platform {
inline namespace notices {

// With 50 refusals in one period, 20 are logged and 30 counted; the first refusal at least 60
// seconds after the period began reports the 30 and is itself logged.
bool RefusalLogLimit::allow(std::chrono::steady_clock::time_point now, std::uint64_t& suppressed) {
  suppressed = 0;
  if (!started_ || now - periodStart_ >= kPeriod) {
    started_ = true;
    periodStart_ = now;
    lines_ = 0;
    suppressed = suppressed_;
    suppressed_ = 0;
  }
  if (lines_ < kLinesPerPeriod) {
    ++lines_;
    return true;
  }
  ++suppressed_;
  return false;
}

void logRefusedNotice(const std::string& text) {
  static std::mutex mutex;
  static RefusalLogLimit limit;
  std::uint64_t suppressed = 0;
  bool allowed = false;
  {
    std::lock_guard lock(mutex);
    allowed = limit.allow(std::chrono::steady_clock::now(), suppressed);
  }
  if (suppressed > 0) {
    qCWarning(lcNotices, "%llu more refused notices were not logged",
              static_cast<unsigned long long>(suppressed));
  }
  if (allowed) {
    qCWarning(lcNotices, "%s", text.c_str());
  }
}

}  // namespace notices
}  // namespace platform

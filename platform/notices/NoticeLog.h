#pragma once
// Log category of the notice layer: refused and malformed notices are logged
// here, at most kLinesPerPeriod lines a period, so that a flood of bad
// datagrams cannot fill the disk with lines.

#include <QLoggingCategory>

#include <chrono>
#include <cstdint>
#include <string>

Q_DECLARE_LOGGING_CATEGORY(lcNotices)

namespace platform {
inline namespace notices {

class RefusalLogLimit {
 public:
  static constexpr int kLinesPerPeriod = 20;
  static constexpr std::chrono::seconds kPeriod{60};

  // Whether a refusal at `now` may be logged. When it opens a new period,
  // `suppressed` gets how many refusals of the periods before went unlogged.
  bool allow(std::chrono::steady_clock::time_point now, std::uint64_t& suppressed);

 private:
  std::chrono::steady_clock::time_point periodStart_{};
  bool started_ = false;
  int lines_ = 0;
  std::uint64_t suppressed_ = 0;
};

// Logs one refused notice under the process's limit (any thread).
void logRefusedNotice(const std::string& text);

}  // namespace notices
}  // namespace platform

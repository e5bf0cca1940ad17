#pragma once
// A program's single-instance guard (the suite's named mutex named after its
// executable): an exclusive flock on <runtime>/instance.<name>. The kernel
// releases the lock when the holder ends in any way, so a crashed instance
// never blocks the next start.

#include <filesystem>
#include <string_view>

namespace platform {
inline namespace process {

class SingleInstance {
 public:
  // Tries to take the lock at once; never waits.
  explicit SingleInstance(std::string_view name);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this object holds the lock.
  bool isHeld() const { return fd_ >= 0; }
  // True when another process holds it (false also when the lock file could
  // not be opened at all, which isHeld() tells apart).
  bool otherInstanceRuns() const { return otherHolder_; }

  static std::filesystem::path lockPath(std::string_view name);

 private:
  int fd_ = -1;
  bool otherHolder_ = false;
};

}  // namespace process
}  // namespace platform

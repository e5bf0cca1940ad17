#pragma once
// Watches a folder while saves run in it and records every file that showed
// up readable or writable by group or others, even for a moment (inotify:
// each file is checked as it is created, renamed in or changes mode).

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace platform::test {

class ModeWatcher {
 public:
  explicit ModeWatcher(std::filesystem::path folder) : folder_(std::move(folder)) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) ::inotify_add_watch(fd_, folder_.c_str(), IN_CREATE | IN_ATTRIB | IN_MOVED_TO);
    thread_ = std::thread([this] { run(); });
  }
  ~ModeWatcher() { stop(); }
  ModeWatcher(const ModeWatcher&) = delete;
  ModeWatcher& operator=(const ModeWatcher&) = delete;

  bool isWatching() const { return fd_ >= 0; }
  // Ends the watch and returns "name mode" of every exposed file seen.
  std::set<std::string> stop() {
    if (thread_.joinable()) {
      stopping_ = true;
      thread_.join();
      drain();
      ::close(fd_);
    }
    std::lock_guard lock(mutex_);
    return exposed_;
  }
  // How many files were checked.
  int checked() const { return checked_; }

 private:
  void run() {
    while (!stopping_ && fd_ >= 0) {
      pollfd wait{fd_, POLLIN, 0};
      if (::poll(&wait, 1, 10) > 0) drain();
    }
  }
  void drain() {
    alignas(inotify_event) char buffer[16384];
    for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + got;) {
        auto* event = reinterpret_cast<inotify_event*>(at);
        if (event->len > 0) check(event->name);
        at += sizeof(inotify_event) + event->len;
      }
    }
  }
  void check(const std::string& name) {
    struct stat info {};
    if (::lstat((folder_ / name).c_str(), &info) != 0) return;  // renamed away already
    ++checked_;
    if ((info.st_mode & 077) != 0) {
      std::lock_guard lock(mutex_);
      exposed_.insert(name + " " + std::to_string(info.st_mode & 0777));
    }
  }

  std::filesystem::path folder_;
  int fd_ = -1;
  std::atomic<bool> stopping_{false};
  std::atomic<int> checked_{0};
  std::thread thread_;
  std::mutex mutex_;
  std::set<std::string> exposed_;
};

}  // namespace platform::test

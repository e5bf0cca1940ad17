#pragma once
// What the logger's and the box link's tests share: the event file's lines
// as a sink collects them, the lines of an event file on disk, and a poll for
// what another thread brings about.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "testsupport/ByteBuilder.h"
#include "testsupport/Within.h"

namespace korvane::test {

class EventLines {
 public:
  std::function<void(const std::string&)> sink() {
    return [this](const std::string& line) {
      std::lock_guard<std::mutex> guard(lock_);
      lines_.push_back(line);
    };
  }
  std::vector<std::string> lines() const {
    std::lock_guard<std::mutex> guard(lock_);
    return lines_;
  }
  int count(const std::string& line) const {
    std::lock_guard<std::mutex> guard(lock_);
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
  }

 private:
  mutable std::mutex lock_;
  std::vector<std::string> lines_;
};

// An event file's bytes as text.
inline std::string eventFileText(const std::filesystem::path& file) {
  const korvane::test::Bytes bytes = korvane::test::readBytes(file);
  return std::string(bytes.begin(), bytes.end());
}

// The lines of an event file, each without its CR LF. A line feed without
// its CR stays inside the line and a last line without CR LF is kept as it
// is, so that a comparison with the expected lines shows either.
inline std::vector<std::string> eventFileLines(const std::filesystem::path& file) {
  const std::string bytes = eventFileText(file);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

template <typename Predicate>
bool eventually(Predicate done, int ms = 5000) {
  return within(std::chrono::milliseconds(ms), done);
}

}  // namespace korvane::test

#pragma once
// What the calibration-file harnesses of every program share: a private
// scratch folder for the files of one run (memory-backed where possible,
// removed at exit; drive C: lies inside it too), recorded message boxes, and
// the checks every reader must pass on any bytes: reading never changes the
// file, and what a successful read holds writes to a file that reads and
// writes again to the same bytes.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/messagebox/Prompter.h"

namespace korvane::fuzz {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class ScratchDir {
 public:
  ScratchDir() {
    std::error_code error;
    fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "korvane-calib-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    // Drive C: (where the quartz coefficient folder is listed) lies inside too.
    ::setenv("KORVANE_DRIVE_C", pattern.c_str(), 1);
    platform::setPrompter(prompter_);
  }
  ~ScratchDir() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  std::string file(const char* name) const { return (path_ / name).string(); }
  void forgetMessages() const { prompter_->clear(); }

 private:
  fs::path path_;
  std::shared_ptr<platform::RecordingPrompter> prompter_ = std::make_shared<platform::RecordingPrompter>();
};

inline const ScratchDir& scratch() {
  static const ScratchDir dir;
  return dir;
}

inline void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void require(bool condition) {
  if (!condition) std::abort();
}

// Reads the input into a fresh `Calib` with `read` (true: the file was
// taken), checks it with `check` and, after a successful read, writes it with
// `write`, reads that back and writes it again: the two written files must
// match.
template <typename Calib, typename Read, typename Check, typename Write>
void readWriteRead(const std::uint8_t* data, std::size_t size, Read read, Check check, Write write) {
  scratch().forgetMessages();
  const std::string input = scratch().file("input.cal");
  const std::string first = scratch().file("first.cal");
  const std::string second = scratch().file("second.cal");
  writeFile(input, data, size);

  Calib calib;
  const bool taken = read(calib, input);
  require(readFile(input) == Bytes(data, data + size));
  if (!taken) return;
  check(calib);
  require(write(calib, first));
  Calib again;
  require(read(again, first));
  check(again);
  require(write(again, second));
  require(readFile(first) == readFile(second));
}

// The same for a calibration whose ReadCalFile(path) says whether it took the file.
template <typename Calib, typename Check, typename Write>
void readWriteRead(const std::uint8_t* data, std::size_t size, Check check, Write write) {
  readWriteRead<Calib>(
      data, size, [](Calib& calib, const std::string& path) { return calib.ReadCalFile(path); }, check,
      write);
}

}  // namespace korvane::fuzz

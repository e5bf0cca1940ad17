// Weight calibration file of any bytes: reading never fails, crashes or reads
// out of bounds, always leaves a valid current kind and index, and what it read
// writes back to a file that reads and writes again to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/Prompter.h"
#include "shared/calibration/CalFile.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A private folder for the files of one run, removed at exit; memory-backed
// where possible, since every save flushes to disk.
class ScratchDir {
 public:
  ScratchDir() {
    std::error_code error;
    fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "calfile-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    platform::setPrompter(prompter_);
  }
  ~ScratchDir() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  const fs::path& path() const { return path_; }
  // Messages of refused files are recorded, not shown; dropped per input.
  void forgetMessages() const { prompter_->clear(); }

 private:
  fs::path path_;
  std::shared_ptr<platform::RecordingPrompter> prompter_ = std::make_shared<platform::RecordingPrompter>();
};

const ScratchDir& scratch() {
  static const ScratchDir dir;
  return dir;
}

void writeFile(const fs::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The current kind's list may be empty (index 0 then names nothing); any
// other index lies inside its list.
void requireValidCurrent(const korvane::CalFile& file) {
  if (!korvane::IsTransducerKind(file.m_nCurrentKind) || file.m_nCurrentIndex < 0 ||
      (file.m_nCurrentIndex > 0 &&
       static_cast<std::size_t>(file.m_nCurrentIndex) >= file.List(file.m_nCurrentKind).size()) ||
      !file.HasTransducers() || file.m_aryInlineTenCal.empty() || file.m_arySlickCoeff.empty()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  scratch().forgetMessages();
  const fs::path input = scratch().path() / "input.cal";
  const fs::path first = scratch().path() / "first.cal";
  const fs::path second = scratch().path() / "second.cal";
  writeFile(input, data, size);

  korvane::CalFile file;
  auto result = file.ReadCalFile(input.string(), korvane::CalFile::Purpose::Import);
  requireValidCurrent(file);
  if (readFile(input) != Bytes(data, data + size)) std::abort();  // a read never writes
  if (result != korvane::CalFile::ReadResult::Read) return 0;

  if (!file.WriteCalFile(first.string(), false)) std::abort();
  korvane::CalFile again;
  if (again.ReadCalFile(first.string(), korvane::CalFile::Purpose::Import) != korvane::CalFile::ReadResult::Read) {
    std::abort();
  }
  if (!again.WriteCalFile(second.string(), false) || readFile(first) != readFile(second)) std::abort();
  return 0;
}

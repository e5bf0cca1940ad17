// Importing any bytes as a raw data file read through the file itself (the
// way the program opens recordings, not from memory): it never crashes or
// hangs, a refused file leaves the holder empty, and the file read gives what
// the in-memory read of the same bytes gives. A pipe named like a recording
// is refused without waiting for a writer.
#include <sys/stat.h>
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"

namespace {

// A private folder for the harness's files, removed at exit.
class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "krr-file-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~Folder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const Folder& Private() {
  static const Folder folder;
  return folder;
}

// Whether the import took the file, and what the holder then stores.
struct Outcome {
  bool imported = false;
  platform::Archive::Bytes block;
};

template <class Import>
Outcome Run(Import&& import) {
  krreport::CReportData holder;
  Outcome outcome;
  try {
    outcome.imported = import(holder);
  } catch (const platform::ArchiveError&) {
  }
  if (!outcome.imported) {
    if (holder.m_nDataKind != krreport::kNoData || holder.m_ftLast != 1) std::abort();
    return outcome;
  }
  krreport::fuzz::ReadEverySample(holder);
  krreport::fuzz::RequireStableBlock(holder);
  outcome.block = krreport::fuzz::StoreBlock(holder);
  return outcome;
}

void RequirePipeRefused() {
  static const bool checked = [] {
    const std::filesystem::path pipe = Private().path() / "pipe.krr";
    if (::mkfifo(pipe.c_str(), 0600) != 0) std::abort();
    if (Run([&](krreport::CReportData& holder) { return holder.ImportRawFile(pipe); }).imported) std::abort();
    std::filesystem::remove(pipe);
    return true;
  }();
  (void)checked;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krreport::fuzz::Setup();
  RequirePipeRefused();
  const std::filesystem::path file = Private().path() / "input.krr";
  {
    // A new file each time: closing a truncated one makes some file systems flush it.
    std::filesystem::remove(file);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
  }
  const Outcome fromFile = Run([&](krreport::CReportData& holder) { return holder.ImportRawFile(file); });
  const Outcome inMemory = Run([&](krreport::CReportData& holder) {
    platform::Archive ar = platform::Archive::forLoading(platform::Archive::Bytes(data, data + size));
    return holder.ReadRawFile(ar);
  });
  if (fromFile.imported != inMemory.imported || fromFile.block != inMemory.block) std::abort();
  return 0;
}

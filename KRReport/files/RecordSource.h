#pragma once
// Where a data set's import takes its records from: the rest of an archive in
// memory, or a file read in chunks straight into the set's own storage, so a
// day's recording never sits in memory twice. Reads shorter than asked throw
// platform::ArchiveError, as the archive's do.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "platform/files/Archive.h"
#include "shared/files/FileSizeLimits.h"

namespace krreport {

// How far a long read has come: bytes read so far and the file's size. It may
// throw ReadCancelled to stop the read where it stands.
using ReadProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Thrown through a read by its progress when the operator cancels it.
class ReadCancelled : public std::runtime_error {
 public:
  ReadCancelled() : std::runtime_error("read cancelled") {}
};

class RecordSource {
 public:
  virtual ~RecordSource() = default;
  virtual std::uint64_t Remaining() const = 0;
  virtual void Read(std::uint8_t* into, std::size_t length) = 0;
  // Called now and then by long work on what was read (the min/max scan), so
  // that work can be cancelled too.
  virtual void Pulse() {}
};

class ArchiveRecordSource : public RecordSource {
 public:
  explicit ArchiveRecordSource(platform::Archive& ar) : m_ar(ar) {}
  std::uint64_t Remaining() const override { return m_ar.remaining(); }
  void Read(std::uint8_t* into, std::size_t length) override { m_ar.readBytes(into, length); }

 private:
  platform::Archive& m_ar;
};

class FileRecordSource : public RecordSource {
 public:
  // Opens for reading; throws ArchiveError: NotRegularFile for a pipe, folder
  // or device (without waiting on it), OpenFailed when it cannot be opened,
  // TooLarge before reading a file above `maxBytes`.
  explicit FileRecordSource(const std::filesystem::path& path, ReadProgress progress = {},
                            std::uint64_t maxBytes = korvane::kRecordingFileLimit);
  ~FileRecordSource() override;
  FileRecordSource(const FileRecordSource&) = delete;
  FileRecordSource& operator=(const FileRecordSource&) = delete;

  std::uint64_t Size() const { return m_size; }
  std::uint64_t Remaining() const override { return m_size - m_position; }
  void Read(std::uint8_t* into, std::size_t length) override;
  void Pulse() override;
  // The whole file from the start, for the formats that are parsed in memory.
  platform::Archive LoadWhole();

 private:
  [[noreturn]] void Fail(platform::ArchiveError::Cause cause, const char* what) const;
  [[noreturn]] void CloseAndFail(platform::ArchiveError::Cause cause, const char* what);

  std::filesystem::path m_path;
  ReadProgress m_progress;
  int m_fd = -1;
  std::uint64_t m_size = 0;
  std::uint64_t m_position = 0;
};

}  // namespace krreport

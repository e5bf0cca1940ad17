#pragma once
// The raw data file (.krr): the data type's four-character tag, then the
// sample records back to back, oldest first; no header, count or trailer.

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "shared/records/SampleRecord.h"

namespace korvane {
inline namespace records {

class RawDataFile {
 public:
  RawDataFile() = default;
  ~RawDataFile();
  RawDataFile(const RawDataFile&) = delete;
  RawDataFile& operator=(const RawDataFile&) = delete;

  // Creates (or truncates) the file and writes the tag. False with errno set on failure.
  bool Create(const std::filesystem::path& path, int dataType);
  // As Create, but never replaces a file: EEXIST when one of that name exists.
  bool CreateNew(const std::filesystem::path& path, int dataType);
  // Appends one record with one write of exactly its size. The record's data
  // type must be the file's. A write that fails part-way (a full disk) is cut
  // back, so the file always ends after a whole record and later records
  // stay in step with the tag's layout.
  bool Append(const SampleRecord& record);
  void Close();
  bool IsOpen() const { return m_fd >= 0; }
  int DataType() const { return m_nDataType; }
  const std::filesystem::path& Path() const { return m_path; }

 private:
  bool Open(const std::filesystem::path& path, int dataType, int createFlags);

  int m_fd = -1;
  int m_nDataType = 0;
  off_t m_size = 0;  // the tag and the whole records written
  std::filesystem::path m_path;
};

}  // namespace records
}  // namespace korvane

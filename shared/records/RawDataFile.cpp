/*
 * Writes sample records through a bare file descriptor. Both create calls go through Open, which
 * writes the tag and starts m_size at 4. Append then grows m_size by each whole record and falls
 * back to it when a write fails.
 */
#include "shared/records/RawDataFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

#include "platform/files/WriteAll.h"

namespace korvane {
inline namespace records {

RawDataFile::~RawDataFile() { Close(); }

bool RawDataFile::Create(const std::filesystem::path& path, int dataType) {
  return Open(path, dataType, O_CREAT | O_TRUNC);
}

bool RawDataFile::CreateNew(const std::filesystem::path& path, int dataType) {
  return Open(path, dataType, O_CREAT | O_EXCL);
}

bool RawDataFile::Open(const std::filesystem::path& path, int dataType, int createFlags) {
  Close();
  m_nDataType = NormaliseDataType(dataType);
  m_fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | createFlags, 0644);
  if (m_fd < 0) return false;
  m_path = path;
  m_size = 0;
  const char* tag = DataTypeLayoutOf(m_nDataType).tag;
  if (!platform::writeAll(m_fd, tag, 4)) {
    int error = errno;
    Close();
    errno = error;
    return false;
  }
  m_size = 4;
  return true;
}

bool RawDataFile::Append(const SampleRecord& record) {
  if (m_fd < 0 || record.DataType() != m_nDataType) {
    errno = EINVAL;
    return false;
  }
  if (!platform::writeAll(m_fd, record.Data(), record.Size())) {
    const int error = errno;
    // errno is saved first because ftruncate may overwrite it. After the tag and two 100-byte
    // records m_size is 204, so a third that stops at 250 is cut back to 204, where O_APPEND puts
    // the next one.
    [[maybe_unused]] const int cut = ::ftruncate(m_fd, m_size);
    errno = error;
    return false;
  }
  m_size += static_cast<off_t>(record.Size());
  return true;
}

void RawDataFile::Close() {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
}

}  // namespace records
}  // namespace korvane

/*
 * Writes a raw data file: a four-byte type tag, then records of that one type. Create must succeed
 * before Append, which refuses records of another type.
 */
#include "shared/RawDataFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace korvane {

RawDataFile::~RawDataFile() { Close(); }

bool RawDataFile::Create(const std::filesystem::path& path, int dataType) {
  Close();
  m_nDataType = NormaliseDataType(dataType);
  m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
  if (m_fd < 0) return false;
  m_path = path;
  const char* tag = SampleRecordTypeOf(m_nDataType).tag;
  if (!WriteAll(reinterpret_cast<const std::uint8_t*>(tag), 4)) {
    // Close may overwrite errno, so the write's error is saved for the caller.
    int error = errno;
    Close();
    errno = error;
    return false;
  }
  return true;
}

bool RawDataFile::Append(const SampleRecord& record) {
  // A closed file is refused here too, with EINVAL.
  if (m_fd < 0 || record.DataType() != m_nDataType) {
    errno = EINVAL;
    return false;
  }
  return WriteAll(record.Data(), record.Size());
}

bool RawDataFile::WriteAll(const std::uint8_t* data, std::size_t length) {
  while (length > 0) {
    ssize_t n = ::write(m_fd, data, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take fewer bytes than asked; continue with the rest.
    data += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

void RawDataFile::Close() {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
}

}  // namespace korvane

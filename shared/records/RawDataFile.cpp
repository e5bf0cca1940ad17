#include "shared/records/RawDataFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

#include "platform/files/WriteAll.h"

namespace korvane {
inline namespace records {

RawDataFile::~RawDataFile() { Close(); }

bool RawDataFile::Create(const std::filesystem::path& path, int dataType) {
  Close();
  m_nDataType = NormaliseDataType(dataType);
  m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
  if (m_fd < 0) return false;
  m_path = path;
  const char* tag = DataTypeLayoutOf(m_nDataType).tag;
  if (!platform::writeAll(m_fd, tag, 4)) {
    int error = errno;
    Close();
    errno = error;
    return false;
  }
  return true;
}

bool RawDataFile::Append(const SampleRecord& record) {
  if (m_fd < 0 || record.DataType() != m_nDataType) {
    errno = EINVAL;
    return false;
  }
  return platform::writeAll(m_fd, record.Data(), record.Size());
}

void RawDataFile::Close() {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
}

}  // namespace records
}  // namespace korvane

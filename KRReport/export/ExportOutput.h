#pragma once
// Where an export's text goes: kept in memory, or handed to a file in chunks
// as the rows are made, so a day's recording never sits in memory whole.

#include <string>
#include <utility>

#include "platform/files/AtomicFile.h"

namespace krreport {

class ExportOutput {
 public:
  ExportOutput() = default;
  explicit ExportOutput(platform::AtomicFileWriter& file) : m_pFile(&file) { m_strText.reserve(2 * kChunk); }

  std::string& Text() { return m_strText; }
  // After each row: a full chunk goes to the file.
  void EndRow() {
    if (m_pFile && m_strText.size() >= kChunk) Drain();
  }
  // The rest goes to the file; false when any write failed.
  bool Finish() {
    if (m_pFile) Drain();
    return !m_pFile || m_pFile->ok();
  }

 private:
  static constexpr std::size_t kChunk = 1u << 20;
  void Drain() {
    m_pFile->write(m_strText.data(), m_strText.size());
    m_strText.clear();
  }

  platform::AtomicFileWriter* m_pFile = nullptr;
  std::string m_strText;
};

// The text an export writes, in memory.
template <class Write>
std::string ExportToText(Write&& write) {
  ExportOutput out;
  write(out);
  return std::move(out.Text());
}

}  // namespace krreport

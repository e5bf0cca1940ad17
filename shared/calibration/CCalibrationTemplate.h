#pragma once
// The calibration template: one small text file shared by every calibrating
// program, naming for each program key (program name plus instance number
// from the second instance on) the calibration file it uses and the title its
// channel is shown under. Each operation builds its own object, reads the
// file, works on the entries and writes the file back whole; the last writer
// wins.
//
// File: one entry a line, key ";" calibration file ";" title, CR LF line ends
// (LF alone is read as well). Text is 8-bit (Windows-1252) and kept as bytes.

#include <string>
#include <string_view>
#include <vector>

#include "shared/files/SuiteFolders.h"

namespace korvane {
inline namespace calibration {

struct CALIBTEMPLATE_T {
  std::string strKey;
  std::string strCalFile;
  std::string strTitle;

  bool operator==(const CALIBTEMPLATE_T&) const = default;
};

// Where the logger and the gauge programs keep the template. The weight
// program looks for kCalibrationTemplatePiece below its first root, then
// below its second (kSuiteRoot).
inline constexpr const char* kCalibrationTemplateFile = kCalibrationTemplatePath.data();
inline constexpr const char* kWeightProgramSecondRoot = kSuiteRoot;

class CCalibrationTemplate {
 public:
  enum class ReadResult {
    NotRead,
    Read,
    Absent,      // no template file: the caller may write defaults
    Unreadable,  // a file exists but could not be read as a template
  };

  // Bigger files are not templates (a template holds a line per program).
  static constexpr std::size_t kMaxFileSize = 1 << 20;

  // The template at kCalibrationTemplateFile.
  CCalibrationTemplate();
  // The weight program's form: firstRoot + kCalibrationTemplatePiece when that
  // file exists (an empty root is the root of the current drive), else
  // secondRoot + the same piece.
  CCalibrationTemplate(std::string firstRoot, std::string secondRoot);

  int AddEntry(const std::string& key, const std::string& calFile, const std::string& title);
  // First entry whose key equals `key` exactly (case-sensitive, no trimming):
  // copies its calibration file and title out. True when it matched and its
  // calibration file is not empty; without a match the out-arguments are kept.
  bool Lookup(const std::string& key, std::string& calFile, std::string& title) const;
  // Updates the first entry with exactly that key, or appends one.
  void SetEntry(const std::string& key, const std::string& calFile, const std::string& title);

  // Replaces the entries with the file's. False when the file is absent or
  // cannot be read (the list is then empty); GetReadResult tells which. A
  // file that cannot be read is named in a message box (UnreadableText).
  bool ReadTemplateFile();
  // Rewrites the file whole through a temporary file and a rename. Refuses
  // (false, file untouched) after a read that found a file it could not read,
  // so a damaged template is never replaced by defaults.
  bool WriteTemplateFile();

  ReadResult GetReadResult() const { return m_readResult; }
  // The stored path of the file the next read or write uses.
  std::string GetTemplatePath() const;

  int GetSize() const { return static_cast<int>(m_aryEntries.size()); }
  const CALIBTEMPLATE_T& GetAt(int index) const;  // throws std::out_of_range
  const std::vector<CALIBTEMPLATE_T>& GetEntries() const { return m_aryEntries; }

  static std::string UnreadableText(const std::string& path);

  // The file's text to entries and back.
  static std::vector<CALIBTEMPLATE_T> ParseTemplateText(std::string_view text);
  static std::string FormatTemplateText(const std::vector<CALIBTEMPLATE_T>& entries);

 private:
  CALIBTEMPLATE_T* Find(const std::string& key);
  std::string ResolveTemplatePath() const;

  bool m_bTwoRoots = false;
  std::string m_strFirstRoot;
  std::string m_strSecondRoot;
  std::string m_strResolvedPath;  // set by the read
  ReadResult m_readResult = ReadResult::NotRead;
  std::vector<CALIBTEMPLATE_T> m_aryEntries;
};

// Default key and calibration file of a channel kind (the owning program's
// slot number). Kinds without a row (below 4, the rate kinds 11 and 12, above
// 18) leave both out-arguments unchanged and give false.
bool GetDefaultCalibration(int kind, std::string& key, std::string& calFile);

}  // namespace calibration
}  // namespace korvane

/*
 * Keeps a text file that maps keys to calibration files and titles. A read fixes the path, loads
 * the text up to a size limit and parses it into an ordered list; lookups and edits scan that list
 * from the front, and a write formats all of it back. The outcome of the last read steers later
 * calls: it pins the path and blocks writing after an unreadable file.
 */
#include "shared/calibration/CCalibrationTemplate.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/files/AtomicFile.h"
#include "platform/files/BoundedFile.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"

namespace korvane {
inline namespace calibration {

namespace {

// Unlike std::isspace, this does not depend on the locale and is defined for negative char values,
// which 8-bit text gives where char is signed.
bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimLeft(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && isWhiteSpace(text[first])) {
    ++first;
  }
  return text.substr(first);
}

// Splits one line (line end removed, leading white space already gone).
CALIBTEMPLATE_T parseLine(std::string_view line) {
  CALIBTEMPLATE_T entry;
  // Only the first two semicolons split: "A; b.cal; Left; x" gives key "A", file "b.cal" and title
  // "Left; x". Fields that are absent stay empty. Blanks before a semicolon are kept, so "A
  // ;b.cal" has the key "A " and a lookup of "A" does not match it.
  const std::size_t first = line.find(';');
  if (first == std::string_view::npos) {
    entry.strKey = line;
    return entry;
  }
  entry.strKey = line.substr(0, first);
  const std::string_view rest = trimLeft(line.substr(first + 1));
  const std::size_t second = rest.find(';');
  if (second == std::string_view::npos) {
    entry.strCalFile = rest;
    return entry;
  }
  entry.strCalFile = rest.substr(0, second);
  entry.strTitle = trimLeft(rest.substr(second + 1));
  return entry;
}

bool fileExists(const std::string& storedPath) {
  // With an error_code, exists gives false on a failed query instead of throwing.
  std::error_code error;
  return std::filesystem::exists(platform::nativePath(storedPath), error);
}

enum class FileRead { Ok, Absent, Unreadable };

FileRead readWholeFile(const std::string& storedPath, std::string& text) {
  // Absence is tested apart from the read, because the two outcomes are treated differently: an
  // absent template may be written, an unreadable one may not.
  if (!fileExists(storedPath)) {
    return FileRead::Absent;
  }
  // Too big, not a regular file, or binary: not a template the suite wrote.
  if (!platform::readFileBounded(platform::nativePath(storedPath), CCalibrationTemplate::kMaxFileSize, text)
           .ok() ||
      text.find('\0') != std::string::npos) {
    return FileRead::Unreadable;
  }
  return FileRead::Ok;
}

struct DefaultCalibration {
  int kind;
  const char* key;
  const char* calFile;  // below kCalibrationFolder
};

// The search compares the kind and does not index by it, so the rows may stand in any order, but
// each kind may appear only once, as the first match wins.
constexpr DefaultCalibration kDefaultCalibrations[] = {
    {4, "Heftor", "Weight Indicator\\Heftor.cal"},
    {18, "Heftor2", "Weight Indicator\\Heftor2.cal"},
    {5, "Baromix", "Pressure Indicator\\Baromix.cal"},
    {6, "Baromix2", "Pressure Indicator\\Baromix2.cal"},
    {17, "Baromix3", "Pressure Indicator\\Baromix3.cal"},
    {7, "Calorin", "Calorin\\Calorin.cal"},
    {8, "Calorin2", "Calorin\\Calorin2.cal"},
    {9, "Calorin3", "Calorin\\Calorin3.cal"},
    {10, "Calorin4", "Calorin\\Calorin4.cal"},
    {13, "Rivulon", "Flow Meter\\Rivulon.cal"},
    {14, "Rivulon2", "Flow Meter\\Rivulon2.cal"},
    {15, "Filumet", "Line Thickness\\Filumet.cal"},
    {16, "Rotondo", "Rotondo\\Rotondo.cal"},
};

}  // namespace

CCalibrationTemplate::CCalibrationTemplate() = default;

CCalibrationTemplate::CCalibrationTemplate(std::string firstRoot, std::string secondRoot)
    : m_bTwoRoots(true), m_strFirstRoot(std::move(firstRoot)), m_strSecondRoot(std::move(secondRoot)) {}

int CCalibrationTemplate::AddEntry(const std::string& key, const std::string& calFile,
                                   const std::string& title) {
  // Does not look for an existing key. A second entry with the same key would be hidden from
  // Lookup and SetEntry, which stop at the first match.
  m_aryEntries.push_back({key, calFile, title});
  return GetSize() - 1;
}

bool CCalibrationTemplate::Lookup(const std::string& key, std::string& calFile, std::string& title) const {
  for (const CALIBTEMPLATE_T& entry : m_aryEntries) {
    if (entry.strKey == key) {
      calFile = entry.strCalFile;
      title = entry.strTitle;
      // The search ends at the first match even when its file is empty; the out-arguments have
      // then been overwritten although the result is false.
      return !calFile.empty();
    }
  }
  return false;
}

void CCalibrationTemplate::SetEntry(const std::string& key, const std::string& calFile,
                                    const std::string& title) {
  if (CALIBTEMPLATE_T* entry = Find(key)) {
    entry->strCalFile = calFile;
    entry->strTitle = title;
  } else {
    AddEntry(key, calFile, title);
  }
}

// The pointer goes into the vector and may dangle after the next append, so use it at once.
CALIBTEMPLATE_T* CCalibrationTemplate::Find(const std::string& key) {
  for (CALIBTEMPLATE_T& entry : m_aryEntries) {
    if (entry.strKey == key) {
      return &entry;
    }
  }
  return nullptr;
}

const CALIBTEMPLATE_T& CCalibrationTemplate::GetAt(int index) const {
  if (index < 0 || index >= GetSize()) {
    throw std::out_of_range("calibration template index out of range");
  }
  return m_aryEntries[static_cast<std::size_t>(index)];
}

std::string CCalibrationTemplate::ResolveTemplatePath() const {
  if (!m_bTwoRoots) {
    return kCalibrationTemplateFile;
  }
  std::string first = m_strFirstRoot + kCalibrationTemplatePiece;
  // The second root is returned without a test, so when neither file exists a new template is
  // written below the second root.
  return fileExists(first) ? first : m_strSecondRoot + kCalibrationTemplatePiece;
}

std::string CCalibrationTemplate::GetTemplatePath() const {
  // After a read the path is pinned, so a write goes back to the file that was read even if one
  // has since appeared below the first root. Before a read it is resolved afresh on each call.
  return m_readResult == ReadResult::NotRead ? ResolveTemplatePath() : m_strResolvedPath;
}

bool CCalibrationTemplate::ReadTemplateFile() {
  // Cleared before anything can fail, so entries of an earlier read do not outlive a failed one.
  m_aryEntries.clear();
  m_strResolvedPath = ResolveTemplatePath();
  std::string text;
  switch (readWholeFile(m_strResolvedPath, text)) {
    case FileRead::Absent:
      m_readResult = ReadResult::Absent;
      return false;
    case FileRead::Unreadable:
      m_readResult = ReadResult::Unreadable;
      platform::messageBox(UnreadableText(m_strResolvedPath),
                           platform::mb::OK | platform::mb::ICONEXCLAMATION);
      return false;
    case FileRead::Ok:
      break;
  }
  m_aryEntries = ParseTemplateText(text);
  m_readResult = ReadResult::Read;
  return true;
}

bool CCalibrationTemplate::WriteTemplateFile() {
  // An absent file does not block the write, so a first template can be created. Without a read
  // before it, a write replaces an existing file with just the entries of this object.
  if (m_readResult == ReadResult::Unreadable) {
    return false;
  }
  return platform::writeFileAtomically(platform::nativePath(GetTemplatePath()),
                                       FormatTemplateText(m_aryEntries));
}

std::string CCalibrationTemplate::UnreadableText(const std::string& path) {
  return "The calibration template " + path + " cannot be read; it was left as it is.";
}

std::vector<CALIBTEMPLATE_T> CCalibrationTemplate::ParseTemplateText(std::string_view text) {
  std::vector<CALIBTEMPLATE_T> entries;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // On a last line without a line end, `end` is npos and substr takes all that is left, so that
    // line is parsed too.
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // trimLeft works on the left side only, so a CR kept here would end up in the last field of
    // the entry.
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    line = trimLeft(line);
    if (!line.empty()) {
      entries.push_back(parseLine(line));
    }
  }
  return entries;
}

std::string CCalibrationTemplate::FormatTemplateText(const std::vector<CALIBTEMPLATE_T>& entries) {
  std::string text;
  // Both semicolons are written even for empty fields: an entry with only the key "A" becomes
  // "A;;" and parses back to the same entry.
  for (const CALIBTEMPLATE_T& entry : entries) {
    text += entry.strKey;
    text += ';';
    text += entry.strCalFile;
    text += ';';
    text += entry.strTitle;
    text += "\r\n";
  }
  return text;
}

bool GetDefaultCalibration(int kind, std::string& key, std::string& calFile) {
  for (const DefaultCalibration& row : kDefaultCalibrations) {
    if (row.kind == kind) {
      key = row.key;
      // data() is read up to its terminating null, so kCalibrationFolder must view a whole
      // literal. The row's path is appended directly, so the folder must end with a separator.
      calFile = kCalibrationFolder.data() + std::string(row.calFile);
      return true;
    }
  }
  return false;
}

}  // namespace calibration
}  // namespace korvane

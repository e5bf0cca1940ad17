// Save, Save As and the save that closing a modified document asks for. A
// graph file is always written under a name the user chose: a document that
// came from a raw import (or a recording) has no path until then.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "KRReport/document/CKRReportDoc.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"

namespace krreport {
namespace {

bool SamePathIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

bool CKRReportDoc::SaveTo(const std::string& path) {
  if (!WriteGraphFile(path)) return false;
  SetModifiedFlag(false);
  return true;
}

bool CKRReportDoc::OnFileSave() {
  if (m_strPathName.empty()) return OnFileSaveAs();
  const std::string path = m_strPathName;
  if (!SaveTo(path)) return false;
  m_host.AddToRecentFiles(path);
  m_nRawImport = 0;
  SetPathName(path, false);
  m_host.RefreshTabs();
  return true;
}

bool CKRReportDoc::OnFileSaveAs() {
  std::string path;
  if (!m_host.ChooseSavePath(path)) return false;
  if (!SaveTo(path)) return false;
  // An import has no path yet, so its first name always enters the recent files.
  const bool differs = !SamePathIgnoringCase(path, m_strPathName);
  m_nRawImport = 0;
  SetPathName(path, differs);
  m_host.RefreshTabs();
  return true;
}

// A document whose file exists and may be written is saved in place; a new or
// read-only one goes through Save As, and its cancel is the answer (so a
// cancelled Save As while closing keeps the document open).
bool CKRReportDoc::DoFileSave() {
  std::error_code ec;
  const std::filesystem::path file = platform::nativePath(m_strPathName);
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  const bool exists = !m_strPathName.empty() && std::filesystem::is_regular_file(status);
  // Read-only as the file's attribute says, whoever runs the program.
  const auto writable = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                        std::filesystem::perms::others_write;
  if (!exists || (status.permissions() & writable) == std::filesystem::perms::none) return OnFileSaveAs();
  return SaveTo(m_strPathName);
}

bool CKRReportDoc::SaveModified() {
  if (!IsModified()) return true;
  std::string name = m_strPathName.empty() ? m_strTitle : m_strPathName;
  if (!name.empty() && name.back() == '*') name.pop_back();
  const int answer = platform::messageBox("Save changes to " + name + "?",
                                          platform::mb::YESNOCANCEL | platform::mb::ICONEXCLAMATION);
  if (answer == platform::mb::IDCANCEL) return false;
  if (answer == platform::mb::IDNO) return true;
  return DoFileSave();
}

}  // namespace krreport

// Save, Save As and the save that closing a modified document asks for. A
// graph file is always written under a name the user chose: a document that
// came from a raw import (or a recording) has no path until then.
#include <filesystem>

#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/files/ReportPaths.h"
#include "platform/files/WindowsPath.h"
#include "shared/commands/CommandIds.h"

namespace krreport {

bool CKRReportDoc::OnFileSave() {
  if (GetPathName().empty()) return OnFileSaveAs();
  const std::string path = GetPathName();
  if (!DoSave(path, true)) return false;
  m_nRawImport = 0;
  SetPathName(path, false);
  m_host.RefreshTabs();
  return true;
}

bool CKRReportDoc::OnFileSaveAs() { return SaveAsProposing({}); }

bool CKRReportDoc::OnSaveKeepingOriginal() {
  const std::string& path = GetPathName();
  const std::string name = platform::storedFileName(path, "\\/");
  return SaveAsProposing(path.empty() ? std::string()
                                      : path.substr(0, path.size() - name.size()) + "New " + name);
}

bool CKRReportDoc::SaveAsProposing(const std::string& proposed) {
  const std::string path = m_host.ChooseSavePath(proposed);
  if (path.empty() || !OnSaveDocument(path)) return false;
  // An import has no path yet, so its first name always enters the recent files.
  const bool differs = !platform::equalNoCase(path, GetPathName());
  m_nRawImport = 0;
  SetPathName(path, differs);
  m_host.RefreshTabs();
  return true;
}

// A new or read-only document goes through Save As, whose cancel is the
// answer: a cancelled Save As while closing keeps the document open.
bool CKRReportDoc::DoFileSave() {
  std::error_code ec;
  if (GetPathName().empty() || !std::filesystem::exists(NativeOf(GetPathName()), ec) ||
      korvane::IsReadOnlyNativeFile(NativeOf(GetPathName())))
    return OnFileSaveAs();
  return OnSaveDocument(GetPathName());
}

}  // namespace krreport

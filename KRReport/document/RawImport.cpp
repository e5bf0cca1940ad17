// Importing a raw data file into the document, refreshing from it, and the
// title rules of an imported document: it keeps no path (so its first save
// asks for a graph-file name) and its title names the raw file.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "KRReport/document/CKRReportDoc.h"
#include "platform/files/Archive.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"

namespace krreport {

bool CKRReportDoc::IsRawDataPath(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  std::string extension = path.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* raw : {".krr", ".krs", ".krf", ".krt", ".krm"})
    if (extension == raw) return true;
  return false;
}

bool CKRReportDoc::ImportRawFile(const std::string& path) {
  m_nRawImport = 0;
  if (!IsRawDataPath(path)) return false;
  if (!OnNewDocument()) return false;
  if (!LoadRawData(path)) return false;
  m_nRawImport = 1;
  m_strRawDataPath = path;
  ApplyDefaultReportTemplate();
  RefitViews(1, 1);
  return true;
}

// The file is read into a fresh holder that replaces the document's data only
// when the read succeeded: a failed refresh or import keeps what was shown.
bool CKRReportDoc::LoadRawData(const std::string& path) {
  auto fresh = std::make_unique<CReportData>();
  try {
    platform::Archive ar = platform::Archive::loadFile(platform::nativePath(path));
    if (!fresh->ReadRawFile(ar)) return false;
  } catch (const platform::ArchiveError&) {
    return false;
  }
  AdoptReportData(std::move(fresh));
  SetModifiedFlag(true);
  SetViewsGraphData();
  for (ReportDocView* view : m_views) view->Invalidate();
  return true;
}

bool CKRReportDoc::RefreshFromRawFile() {
  if (!LoadRawData(m_strRawDataPath)) {
    platform::messageBox("Data could not be refreshed.", platform::mb::OK);
    return false;
  }
  RefitViews(m_host.XContinuousUpdate() ? 1 : 0, m_host.YContinuousUpdate());
  return true;
}

void CKRReportDoc::OnRefresh() {
  if (m_strRawDataPath.empty()) {
    platform::messageBox("Raw data does not exist.", platform::mb::OK);
    return;
  }
  RefreshFromRawFile();
}

void CKRReportDoc::SetViewsGraphData() {
  for (ReportDocView* view : m_views) {
    view->SetGraphData(m_reportData.get(), "PRNG");
    view->LoadJobDefaults();
  }
}

void CKRReportDoc::ApplyDefaultReportTemplate() {
  const std::string path = m_host.DefaultReportTemplatePath();
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(platform::nativePath(path), ec)) return;
  int kind = 0;
  LoadReportTemplate(path, kind);
}

void CKRReportDoc::SetPathName(const std::string& path, bool addToRecent) {
  if (m_nRawImport == 0 && !path.empty()) {
    m_strPathName = path;
    const std::size_t at = path.find_last_of("\\/:");
    SetTitle((at == std::string::npos ? path : path.substr(at + 1)) + (IsModified() ? "*" : ""));
    if (addToRecent) m_host.AddToRecentFiles(path);
    return;
  }
  m_strPathName.clear();
  SetTitle(m_host.UntitledName() + " - " + m_strRawDataPath + (IsModified() ? "*" : ""));
}

void CKRReportDoc::SetModifiedFlag(bool modified) {
  if (modified == m_bModified) return;
  m_bModified = modified;
  std::string title = m_strTitle;
  const bool starred = !title.empty() && title.back() == '*';
  if (modified && !starred) title += '*';
  if (!modified && starred) title.pop_back();
  SetTitle(title);
}

}  // namespace krreport

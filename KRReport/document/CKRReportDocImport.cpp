// Importing a raw data file into the document, refreshing from it, and the
// title rules of an imported document: it keeps no path (so its first save
// asks for a graph-file name) and its title names the raw file.
#include <filesystem>

#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/document/RawImport.h"
#include "KRReport/files/ReportPaths.h"
#include "platform/messagebox/Prompter.h"

namespace krreport {

bool CKRReportDoc::ImportRawFile(const std::string& path) {
  m_nRawImport = 0;
  if (!IsRawDataPath(krreport::PathText(path))) return false;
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
  if (!krreport::LoadRawData(m_reportData, NativeOf(path), m_readProgress)) return false;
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
  const GraphFormat& format = m_host.Settings().m_graphFormat;
  RefitViews(format.m_bXContinuousUpdate, format.m_nYContinuousUpdate);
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
    view->SetGraphData(&m_reportData, "PRNG");
    view->LoadJobDefaults();
  }
}

void CKRReportDoc::ApplyDefaultReportTemplate() {
  const std::filesystem::path file = LiveRecording::DefaultTemplateFile(m_host.Settings());
  if (file.empty()) return;
  int kind = 0;
  LoadReportTemplate(file, kind);
}

void CKRReportDoc::SetPathName(const std::string& path, bool addToRecent) {
  if (m_nRawImport == 0 && !path.empty()) {
    korvane::Document::SetPathName(path, addToRecent);
    return;
  }
  korvane::Document::SetPathName({}, false);
  SetTitle(RawImportTitle(m_host.UntitledName(), krreport::PathText(m_strRawDataPath)));
}

}  // namespace krreport

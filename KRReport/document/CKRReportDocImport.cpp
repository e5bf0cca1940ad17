// Importing a raw data file into the document, refreshing from it, and the
// title rules of an imported document: it keeps no path (so its first save
// asks for a graph-file name) and its title names the raw file.
#include <filesystem>

#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/document/RawImport.h"
#include "KRReport/files/OpenFailure.h"
#include "KRReport/files/ReportPaths.h"
#include "platform/messagebox/Prompter.h"

namespace krreport {

bool CKRReportDoc::ImportRawFile(const std::string& path) { return ImportRaw(path) == RawLoad::Loaded; }

RawLoad CKRReportDoc::ImportRaw(const std::string& path, std::string* reason) {
  m_nRawImport = 0;
  if (!IsRawDataPath(krreport::PathText(path))) return RawLoad::Failed;
  if (!OnNewDocument()) return RawLoad::Failed;
  const RawLoad result = LoadRawData(path, reason);
  if (result != RawLoad::Loaded) return result;
  m_nRawImport = 1;
  m_strRawDataPath = path;
  ApplyDefaultReportTemplate();
  RefitViews(1, 1);
  return result;
}

// The file is read into a fresh holder (off the window thread, as the host
// runs it) that replaces the document's data only when the read succeeded: a
// failed or cancelled refresh or import keeps what was shown.
RawLoad CKRReportDoc::LoadRawData(const std::string& path, std::string* reason) {
  CReportData loaded;
  loaded.RemoveAll();
  RawLoad result = RawLoad::Failed;
  m_host.RunLongRead(
      [&](const ReadProgress& progress) { result = ReadRawData(loaded, NativeOf(path), progress, reason); });
  if (result != RawLoad::Loaded) return result;
  m_reportData.AdoptAll(loaded);
  SetModifiedFlag(true);
  SetViewsGraphData();
  for (ReportDocView* view : m_views) view->Invalidate();
  return result;
}

void CKRReportDoc::TellRawLoad(RawLoad result, const std::string& path, const char* message,
                               const std::string& reason) {
  if (result == RawLoad::Cancelled) return;
  platform::messageBox(OpenFailureText(path, message, reason), platform::mb::OK);
}

bool CKRReportDoc::RefreshFromRawFile() {
  std::string reason;
  const RawLoad result = LoadRawData(m_strRawDataPath, &reason);
  if (result != RawLoad::Loaded) {
    TellRawLoad(result, m_strRawDataPath, "Data could not be refreshed.", reason);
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

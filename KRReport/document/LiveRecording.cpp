// Recording the suite's live values into the document: the question before
// data is overwritten, the data kind (from the default report template or the
// default data source), the start of sampling and the views' live display.
#include <filesystem>

#include "KRReport/document/CKRReportDoc.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"

namespace krreport {

bool CKRReportDoc::StartRecording() {
  if (m_bLive) return false;
  int kind = m_host.DefaultDataKind();
  if (m_reportData->GetActiveSet().GetSampleCount() > 0) {
    if (platform::messageBox("This operation will overwrite the existing data in the graph.\nContinue ?",
                             platform::mb::YESNO | platform::mb::ICONQUESTION) != platform::mb::IDYES)
      return false;
    // Every set is emptied, as for a new graph: samples of an older recording
    // of the same kind must not stand before the new ones.
    m_reportData->RemoveAll();
  }
  const std::string templatePath = m_host.DefaultReportTemplatePath();
  std::error_code ec;
  if (!templatePath.empty() && std::filesystem::is_regular_file(platform::nativePath(templatePath), ec))
    LoadReportTemplate(templatePath, kind);
  if (kind == kNoData) kind = m_host.DefaultDataKind();
  m_reportData->m_nDataKind = kind;
  m_host.SetDefaultDataKind(kind);
  m_reportData->StartLive();
  SetModifiedFlag(true);
  m_bLive = true;
  return true;
}

void CKRReportDoc::RecordNewGraph() {
  if (!StartRecording()) return;
  for (ReportDocView* view : m_views) {
    view->ClearJobDateEntered();
    view->SetGraphData(m_reportData.get(), "PRNG");
    view->StartLiveTimer();
    view->FitOrFollowTime();
    view->UpdateAutoScale();
    view->SetFollowLive(1);
    view->Invalidate();
  }
}

void CKRReportDoc::PrepareViewsForNewGraph(int flag) {
  for (ReportDocView* view : m_views) view->SetJobDate(flag);
}

void CKRReportDoc::OnStop() {
  if (!m_bLive) return;
  for (ReportDocView* view : m_views) {
    view->StopLiveTimer();
    view->Invalidate();
  }
  m_bLive = false;
  m_host.SetShowLiveValues(false);
}

}  // namespace krreport

// Recording the suite's live values into the document and putting its views
// into live display; Stop ends it and keeps the samples.
#include "KRReport/document/CKRReportDoc.h"

namespace krreport {

bool CKRReportDoc::StartRecording() {
  const bool started = m_live.StartRecording(m_host.Settings(), [this](const std::filesystem::path& file) {
    int kind = 0;
    LoadReportTemplate(file, kind);
    return kind;
  });
  if (started) SetModifiedFlag(true);
  return started;
}

void CKRReportDoc::RecordNewGraph() {
  if (!StartRecording()) return;
  for (ReportDocView* view : m_views) {
    view->ClearJobDateEntered();
    view->SetGraphData(&m_reportData, "PRNG");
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

void CKRReportDoc::OnCloseDocument() {
  OnStop();
  korvane::Document::OnCloseDocument();
}

void CKRReportDoc::OnStop() {
  if (!IsRecording()) return;
  for (ReportDocView* view : m_views) {
    view->StopLiveTimer();
    view->Invalidate();
  }
  m_live.Stop(m_host.Settings());  // also clears the show-live flag
}

}  // namespace krreport

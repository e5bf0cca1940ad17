#include "KRReport/document/CKRReportDoc.h"

#include <algorithm>

namespace krreport {

CKRReportDoc::CKRReportDoc(ReportDocHost& host)
    : m_host(host), m_reportData(std::make_unique<CReportData>()) {
  if (const CGraphCommentsCollect* summary = host.JobSummaryTemplate()) m_jobSummary.Copy(*summary);
  m_events.m_nTimedForm = 1;
}

CKRReportDoc::~CKRReportDoc() = default;

bool CKRReportDoc::OnNewDocument() {
  m_strPathName.clear();
  SetTitle(m_host.UntitledName());
  m_nRawImport = 1;
  return true;
}

bool CKRReportDoc::OnOpenDocument(const std::string& path) {
  if (ImportRawFile(path)) return true;
  return ReadGraphFile(path);
}

void CKRReportDoc::SetTitle(const std::string& title) {
  m_strTitle = title;
  if (m_titleListener) m_titleListener();
}

namespace {

// The file name of a path: the text after its last "\", "/" or ":".
std::string FileNameOf(const std::string& path) {
  const std::size_t at = path.find_last_of("\\/:");
  return at == std::string::npos ? path : path.substr(at + 1);
}

}  // namespace

std::string CKRReportDoc::FormatReportTitle() const {
  if (m_strPathName.empty()) return "KRReport: " + m_host.UntitledName();
  return "KRReport: " + FileNameOf(m_strPathName);
}

void CKRReportDoc::TakeLiveSample() {
  SetModifiedFlag(true);
  m_reportData->TakeLiveSample();
}

void CKRReportDoc::RefitViews(int xFlag, int yFlag) {
  if (xFlag == 0 && yFlag == 0) return;
  for (ReportDocView* view : m_views) {
    if (!view->HasGraph()) continue;
    view->FitOrFollowTime();
    view->UpdateAutoScale();
  }
}

void CKRReportDoc::OnViewClosing() {
  if (!m_bLive) return;
  m_bLive = false;
  m_host.SetShowLiveValues(false);
}

void CKRReportDoc::OnEvents() {
  const CKorvaneData& set = m_reportData->GetActiveSet();
  const FileTime64 first = set.GetSampleCount() > 0 ? set.GetSampleTime(0) : 0;
  m_host.RunEventsDialog(*this, first);
}

void CKRReportDoc::AddView(ReportDocView* view) {
  m_views.push_back(view);
  if (m_stagedGraph && m_views.size() == 1) *view->GetGraph() = *m_stagedGraph;
  m_stagedGraph.reset();
  view->SetGraphData(m_reportData.get(), "PRNG");
}

CGraph& CKRReportDoc::FirstGraph() {
  if (!m_views.empty()) return *m_views.front()->GetGraph();
  if (!m_stagedGraph) {
    m_stagedGraph = std::make_unique<CGraph>();
    m_stagedGraph->m_pReportData = m_reportData.get();
    m_stagedGraph->m_pJobComments = &m_jobSummary;
    m_stagedGraph->m_pEvents = &m_events;
  }
  return *m_stagedGraph;
}

void CKRReportDoc::RemoveView(ReportDocView* view) { std::erase(m_views, view); }

void CKRReportDoc::AdoptReportData(std::unique_ptr<CReportData> data) {
  m_reportData = std::move(data);
  if (m_stagedGraph) m_stagedGraph->m_pReportData = m_reportData.get();
  for (ReportDocView* view : m_views) view->SetGraphData(m_reportData.get(), "PRNG");
}

}  // namespace krreport

/*
 * Holds the core of a report document: its command map, opening, title, view list and live
 * sampling. Opening tries a raw import first and falls back to the graph file. The views are
 * borrowed pointers that share the document's data, so each must be removed before it is
 * destroyed. Until the first view arrives, a staged graph takes its place and is then copied into
 * it.
 */
#include "KRReport/document/CKRReportDoc.h"

#include <algorithm>
#include <new>

#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/files/OpenFailure.h"
#include "KRReport/files/ReportPaths.h"
#include "platform/messagebox/Prompter.h"
#include "shared/commands/CommandIds.h"

namespace krreport {
namespace {

constexpr char kRecordingOutOfMemory[] = "Not enough memory to hold more samples: the recording has stopped.";

}  // namespace

CKRReportDoc::CKRReportDoc(ReportDocHost& host, QObject* parent) : korvane::Document(parent), m_host(host) {
  SetStarInTitle(true);
  // The host may have no template; the job summary then stays as constructed.
  if (const CGraphCommentsCollect* summary = host.JobSummaryTemplate()) m_jobSummary.Copy(*summary);
  m_events.m_nTimedForm = 1;
  SetTitle(host.UntitledName());
  MapCommands();
}

CKRReportDoc::~CKRReportDoc() = default;

void CKRReportDoc::MapCommands() {
  const auto always = [](korvane::CommandUpdate& update) { update.Enable(); };
  // Enabling is worked out anew at each update: Refresh needs a raw file to reread, and Record and
  // Stop exclude each other.
  Map(
      cmd::kRefresh, [this] { OnRefresh(); },
      [this](korvane::CommandUpdate& update) { update.Enable(!m_strRawDataPath.empty()); });
  Map(
      cmd::kRecord, [this] { RecordNewGraph(); },
      [this](korvane::CommandUpdate& update) { update.Enable(!IsRecording()); });
  Map(
      cmd::kStop, [this] { OnStop(); },
      [this](korvane::CommandUpdate& update) { update.Enable(IsRecording()); });
  Map(
      cmd::kEvents, [this] { OnEvents(); }, always);
  Map(
      cmd::kExportCsv, [this] { OnExportCsv(); }, always);
  Map(
      cmd::kExportText, [this] { OnExportText(); }, always);
  Map(
      cmd::kExportDepth, [this] { OnExportDepth(); }, always);
  Map(
      cmd::kExportWithDialog, [this] { OnExportWithDialog(); }, always);
  Map(
      korvane::kCmdFileSave, [this] { OnFileSave(); }, always);
  Map(
      korvane::kCmdFileSaveAs, [this] { OnFileSaveAs(); }, always);
  Map(
      cmd::kSaveKeepingOriginal, [this] { OnSaveKeepingOriginal(); }, always);
  Map(
      cmd::kLoadReportTemplate, [this] { OnLoadReportTemplate(); }, always);
  Map(
      cmd::kSaveReportTemplate, [this] { OnSaveReportTemplate(); }, always);
}

bool CKRReportDoc::OnNewDocument() {
  if (!korvane::Document::OnNewDocument()) return false;
  SetTitle(m_host.UntitledName());
  // While this is 1, SetPathName stores no path and titles the document after its raw file.
  m_nRawImport = 1;
  return true;
}

// A raw name whose file holds no records is tried as a graph file; a raw file
// refused for its size or for want of memory, or a cancelled read, ends here.
bool CKRReportDoc::OnOpenDocument(const std::string& path) {
  std::string reason;
  const RawLoad result = ImportRaw(path, &reason);
  if (result == RawLoad::Loaded) return true;
  // Failed is also the answer for a path without a raw data name, so ordinary graph files come
  // this way.
  if (result == RawLoad::Failed) return ReadGraphFile(path);
  TellRawLoad(result, path, kOpenFailedText, reason);
  return false;
}

QString CKRReportDoc::FormatReportTitle() const {
  if (GetPathName().empty()) return QStringLiteral("KRReport: ") + m_host.UntitledName();
  const std::string& path = GetPathName();
  // The colon counts as a separator too, so "C:run.dat" gives "run.dat".
  const std::size_t at = path.find_last_of("\\/:");
  return QStringLiteral("KRReport: ") +
         krreport::PathText(at == std::string::npos ? path : path.substr(at + 1));
}

// The qualifier is needed: the member hides the free function of the same name, and an unqualified
// call would recurse without end.
QString CKRReportDoc::PathText(const std::string& path) const { return krreport::PathText(path); }

std::filesystem::path CKRReportDoc::NativePathOf(const std::string& path) const { return NativeOf(path); }

// A sample that cannot be held ends the recording; the samples taken stay.
void CKRReportDoc::TakeLiveSample() {
  SetModifiedFlag(true);
  try {
    m_live.TakeLiveSample();
  } catch (const std::bad_alloc&) {
    // Stopped before the message goes up, so the recording is not still running while the user
    // reads it.
    OnStop();
    platform::messageBox(kRecordingOutOfMemory, platform::mb::OK);
  }
}

void CKRReportDoc::RefitViews(int xFlag, int yFlag) {
  // The flags only decide whether to refit; either one alone refits both time and scale.
  if (xFlag == 0 && yFlag == 0) return;
  for (ReportDocView* view : m_views) {
    if (!view->HasGraph()) continue;
    view->FitOrFollowTime();
    view->UpdateAutoScale();
  }
}

// A recording goes on while any of its views samples and ends with the last one.
void CKRReportDoc::OnViewClosing(ReportDocView& view) {
  view.StopLiveTimer();
  RemoveView(&view);
  if (!IsRecording()) return;
  // With no views left none_of is true, so closing the last view ends the recording as well.
  if (std::ranges::none_of(m_views, [](const ReportDocView* other) { return other->IsLiveTimerRunning(); }))
    m_live.Stop(m_host.Settings());  // also clears the show-live flag
}

void CKRReportDoc::OnEvents() {
  const CKorvaneData& set = m_reportData.GetActiveSet();
  // An empty set has no sample 0 to ask for, so the dialog gets time 0.
  const FileTime64 first = set.GetSampleCount() > 0 ? set.GetSampleTime(0) : 0;
  m_host.RunEventsDialog(*this, first);
}

void CKRReportDoc::AddView(ReportDocView* view) {
  m_views.push_back(view);
  // The new view is already in the list, so a size of 1 means it is the first. Later views do not
  // get the staged graph.
  if (m_stagedGraph && m_views.size() == 1) *view->GetGraph() = *m_stagedGraph;
  m_stagedGraph.reset();
  view->SetGraphData(&m_reportData, "PRNG");
}

void CKRReportDoc::RemoveView(ReportDocView* view) { std::erase(m_views, view); }

// A reference to the staged graph is good only until AddView, which discards it. Once a view
// exists, that view must have a graph, as its pointer is not checked here.
CGraph& CKRReportDoc::FirstGraph() {
  if (!m_views.empty()) return *m_views.front()->GetGraph();
  if (!m_stagedGraph) {
    m_stagedGraph = std::make_unique<CGraph>();
    m_stagedGraph->m_pReportData = &m_reportData;
    m_stagedGraph->m_pJobComments = &m_jobSummary;
    m_stagedGraph->m_pEvents = &m_events;
  }
  return *m_stagedGraph;
}

}  // namespace krreport

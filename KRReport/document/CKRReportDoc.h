#pragma once
// One graph report: the recorded data, the raw data file it came from, the
// job summary and the events, and the views that draw it. Opening imports a
// raw data file or reads a graph file; saving always writes a graph file, so
// an imported raw file is never overwritten.
//
// Sources by concern: CKRReportDoc.cpp (members, title, views, refit),
// DocumentSaving.cpp (Save, Save As, the save on closing), RawImport.cpp
// (import, refresh, the title of an import), LiveRecording.cpp (record, stop),
// GraphFileIO.cpp (the graph file and the report template).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KRReport/comments/CGraphCommentsCollect.h"
#include "KRReport/data/CReportData.h"
#include "KRReport/document/ReportDocHost.h"
#include "KRReport/document/ReportDocView.h"
#include "KRReport/graph/CGraph.h"

namespace krreport {

class CKRReportDoc {
 public:
  explicit CKRReportDoc(ReportDocHost& host);
  ~CKRReportDoc();
  CKRReportDoc(const CKRReportDoc&) = delete;
  CKRReportDoc& operator=(const CKRReportDoc&) = delete;

  // The raw data extensions, compared without regard to case.
  static bool IsRawDataPath(const std::string& path);

  // Opening and creation by the document template.
  bool OnNewDocument();
  bool OnOpenDocument(const std::string& path);

  // Title, path and modified flag (the framework's document, with the import's rules).
  const std::string& GetTitle() const { return m_strTitle; }
  void SetTitle(const std::string& title);
  const std::string& GetPathName() const { return m_strPathName; }
  void SetPathName(const std::string& path, bool addToRecent = true);
  bool IsModified() const { return m_bModified; }
  void SetModifiedFlag(bool modified = true);
  // "KRReport: <file name>", or the untitled caption without a path.
  std::string FormatReportTitle() const;
  // Called whenever the title changes (the frame's captions follow it).
  void SetTitleListener(std::function<void()> listener) { m_titleListener = std::move(listener); }

  // Saving.
  bool OnFileSave();
  bool OnFileSaveAs();
  bool DoFileSave();
  // Before closing: asks to save a modified document; false keeps it open.
  bool SaveModified();

  // Raw data.
  bool ImportRawFile(const std::string& path);
  bool LoadRawData(const std::string& path);
  void OnRefresh();
  bool RefreshFromRawFile();
  void ApplyDefaultReportTemplate();
  void SetViewsGraphData();

  // Live recording.
  bool StartRecording();
  void RecordNewGraph();
  void PrepareViewsForNewGraph(int flag);
  void OnRecord() { RecordNewGraph(); }
  void OnStop();
  void TakeLiveSample();
  void OnViewClosing();
  bool IsRecording() const { return m_bLive; }

  // The graph file and the report template; failures show their messages.
  bool ReadGraphFile(const std::string& path);
  bool WriteGraphFile(const std::string& path);
  bool LoadReportTemplate(const std::string& path, int& kind);
  // The first view's graph; before a view exists, one the document keeps
  // for it (a file opens before its window is made).
  CGraph& FirstGraph();

  void OnEvents();
  void RefitViews(int xFlag, int yFlag);

  // Command enabling.
  bool CanRefresh() const { return !m_strRawDataPath.empty(); }
  bool CanRecord() const { return !m_bLive; }
  bool CanStop() const { return m_bLive; }

  // Views.
  void AddView(ReportDocView* view);
  void RemoveView(ReportDocView* view);
  const std::vector<ReportDocView*>& Views() const { return m_views; }

  CReportData& ReportData() { return *m_reportData; }
  const CReportData& ReportData() const { return *m_reportData; }
  // Adopts a loaded holder in place of the present one and rebinds the views.
  void AdoptReportData(std::unique_ptr<CReportData> data);
  ReportDocHost& Host() { return m_host; }

  // Stored in the graph file.
  std::int32_t m_nVersionToWrite = 7;
  std::int32_t m_nDataVersion = 0;
  double m_dReservedFactor = 1.0;
  double m_dFluidDepth = 0.0;
  double m_dSpecificGravity = 1.0;
  std::string m_strRawDataPath;
  CGraphCommentsCollect m_jobSummary;
  CGraphCommentsCollect m_events;
  // 1 from a raw import or OnNewDocument until the first successful save.
  int m_nRawImport = 0;
  // The end of a recording of fixed length (100-ns units after the start).
  std::uint64_t m_recordDuration = 0;

 private:
  bool SaveTo(const std::string& path);

  ReportDocHost& m_host;
  std::unique_ptr<CReportData> m_reportData;
  bool m_bLive = false;
  std::string m_strTitle;
  std::string m_strPathName;
  bool m_bModified = false;
  std::vector<ReportDocView*> m_views;
  std::unique_ptr<CGraph> m_stagedGraph;
  std::function<void()> m_titleListener;
};

}  // namespace krreport

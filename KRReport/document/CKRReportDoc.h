#pragma once
// One graph report: the recorded data, the raw data file it came from, the
// job summary and the events, and the views that draw it. Opening imports a
// raw data file or reads a graph file; saving always writes a graph file, so
// an imported raw file is never overwritten. Paths are stored (Windows) paths.
//
// Sources by concern: CKRReportDoc.cpp (members, commands, views, refit),
// DocumentSaving.cpp (Save, Save As, the save on closing),
// CKRReportDocImport.cpp (import, refresh, the title of an import),
// CKRReportDocLive.cpp (record, stop), GraphFileIO.cpp (the graph file and
// the report template).

#include <memory>
#include <string>
#include <vector>

#include "KRReport/comments/CGraphCommentsCollect.h"
#include "KRReport/data/CReportData.h"
#include "KRReport/document/LiveRecording.h"
#include "KRReport/document/RawImport.h"
#include "KRReport/document/ReportDocHost.h"
#include "KRReport/document/ReportDocView.h"
#include "KRReport/graph/CGraph.h"
#include "shared/commands/Document.h"

namespace krreport {

class CKRReportDoc : public korvane::Document {
  Q_OBJECT

 public:
  explicit CKRReportDoc(ReportDocHost& host, QObject* parent = nullptr);
  ~CKRReportDoc() override;

  bool OnNewDocument() override;
  // A raw data file is imported; anything else is read as a graph file.
  bool OnOpenDocument(const std::string& path) override;
  // An imported document keeps no path: its title names the raw file.
  void SetPathName(const std::string& path, bool addToRecent = true) override;
  bool DoFileSave() override;
  // A recording ends with its document.
  void OnCloseDocument() override;
  // "KRReport: <file name>", or the untitled caption without a path.
  QString FormatReportTitle() const;

  bool OnFileSave();
  bool OnFileSaveAs();
  // Save As proposing "New <file name>" beside the document's file, which stays as it was.
  bool OnSaveKeepingOriginal();

  // Raw data. A read runs through the host's RunLongRead; a failed or
  // cancelled one keeps the data shown and leaves in `reason`, when given,
  // why it failed (ReadRawData).
  bool ImportRawFile(const std::string& path);
  RawLoad LoadRawData(const std::string& path, std::string* reason = nullptr);
  void OnRefresh();
  bool RefreshFromRawFile();
  void ApplyDefaultReportTemplate();
  void SetViewsGraphData();

  // Live recording.
  bool StartRecording();
  void RecordNewGraph();
  void PrepareViewsForNewGraph(int flag);
  void OnStop();
  void TakeLiveSample();
  // A view goes: its timer stops; the recording ends when no other view samples.
  void OnViewClosing(ReportDocView& view);
  bool IsRecording() const { return m_live.IsLive(); }

  void OnEvents();
  // The exports (the first view's graph, the active data set).
  void OnExportCsv();
  void ExportEventsCsv();
  void OnExportText();
  void OnExportDepth();
  void OnExportWithDialog();
  void RefitViews(int xFlag, int yFlag);

  // The graph file and the report template; failures show their messages.
  bool ReadGraphFile(const std::string& path);
  bool WriteGraphFile(const std::string& path);
  bool LoadReportTemplate(const std::filesystem::path& file, int& kind);
  bool SaveReportTemplate(const std::filesystem::path& file, int kind, const std::u16string& folder);
  // Format > Load / Save Report Template, through the program's template chooser.
  void OnLoadReportTemplate();
  void OnSaveReportTemplate();
  // The first view's graph; before a view exists, one the document keeps
  // for it (a file opens before its window is made).
  CGraph& FirstGraph();

  void AddView(ReportDocView* view);
  void RemoveView(ReportDocView* view);
  const std::vector<ReportDocView*>& Views() const { return m_views; }

  CReportData& ReportData() { return m_reportData; }
  const CReportData& ReportData() const { return m_reportData; }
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
  // The end of a recording of fixed length.
  FileTime64 m_recordEnd = 0;

 protected:
  bool WriteFile(const std::string& path) override { return WriteGraphFile(path); }
  // Its stored paths are UTF-8 (KRReport/files/ReportPaths.h).
  QString PathText(const std::string& path) const override;
  std::filesystem::path NativePathOf(const std::string& path) const override;

 private:
  void MapCommands();
  bool SaveAsProposing(const std::string& proposed);
  RawLoad ImportRaw(const std::string& path, std::string* reason = nullptr);
  // Shows that the raw file at the stored `path` was not read, as every open
  // failure is told (OpenFailure.h): `message` and the read's reason. A
  // cancel shows nothing.
  void TellRawLoad(RawLoad result, const std::string& path, const char* message, const std::string& reason);

  ReportDocHost& m_host;
  CReportData m_reportData;
  LiveRecording m_live{m_reportData};
  std::vector<ReportDocView*> m_views;
  std::unique_ptr<CGraph> m_stagedGraph;
};

}  // namespace krreport

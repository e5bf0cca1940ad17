#pragma once
// The report program: its settings, the commands that need no graph, the
// opening of documents into graph tabs, and what the documents ask of the
// program around them.

#include <QObject>
#include <QStringList>
#include <memory>
#include <string>

#include "KRReport/comments/CGraphCommentsCollect.h"
#include "KRReport/document/ReportDocHost.h"
#include "KRReport/settings/ReportSettings.h"
#include "KRReport/ui/CMainFrame.h"
#include "KRReport/ui/ReportFileChoosers.h"
#include "shared/commands/CommandTarget.h"
#include "shared/commands/RecentFileCommands.h"
#include "shared/commands/RecentFileList.h"

class QMdiSubWindow;

namespace platform {
inline namespace notices {
class NoticeReceiver;
}
}  // namespace platform

namespace krreport {

class CKRReportDoc;

class CKRReportApp : public QObject, public korvane::CommandTarget, public ReportDocHost {
  Q_OBJECT

 public:
  explicit CKRReportApp(platform::NoticeReceiver* receiver = nullptr);
  ~CKRReportApp() override;

  // Reads the settings, creates the main frame and opens the files named on
  // the command line (a plain start opens no graph); false when the frame fails.
  bool InitInstance(const QStringList& files);
  // Writes the settings.
  void ExitInstance();
  CMainFrame* MainFrame() { return m_mainFrame.get(); }

  // Opens a file (a stored path) into a new graph tab; null, and no tab, when it cannot be opened.
  QMdiSubWindow* OpenDocumentFile(const std::string& path);
  // A new empty document in a new tab.
  CKRReportDoc* NewDocument();

  // Application commands.
  void OnFileOpen();
  void OnCreateFromFile();
  void OnRecordNewGraph();
  void OnSelectLogo();
  void OnLogoScale();
  void OnSampleInterval();
  void OnSelectReportTemplate();
  void OnAppAbout();
  void OnDefaultDataSource();
  void OnPreferences();
  // Opens a file named on the command line or dropped on the main window.
  QMdiSubWindow* OpenNamedFile(const QString& file);
  // How the program runs its modal dialogs (the main frame's runner).
  const korvane::DialogRunner& Runner() const;
  // The Edit Job Summary Template dialog on a copy of the default template (AppCommentCommands.cpp).
  void OnJobSummaryTemplate();

  bool Answers(int id) const override;
  void Update(korvane::CommandUpdate& update) const override;
  void Run(int id) override;

  // ReportDocHost
  ReportSettings& Settings() override { return m_settings; }
  const CGraphCommentsCollect* JobSummaryTemplate() const override { return &m_jobSummaryTemplate; }
  std::string ChooseSavePath(const std::string& proposed) override;
  std::string ChooseReportTemplate(bool open) override;
  void RefreshTabs() override;
  void RunEventsDialog(CKRReportDoc& doc, FileTime64 firstTime) override;
  void RunEventDialog(CKRReportDoc& doc, int eventIndex, FileTime64 time) override;
  std::string ChooseExportPath(const std::string& proposed, const char* extension,
                               const char* filter) override;
  bool RunExportDialog(std::int32_t dataKind, ExportChoices& choices) override;
  void RunLongRead(const std::function<void(const ReadProgress&)>& work) override;

  ReportSettings m_settings;
  CGraphCommentsCollect m_jobSummaryTemplate;
  // Where the default job-summary template came from (stored path; for this run only).
  std::string m_strJobSummaryTemplatePath;
  korvane::RecentFileList m_recentFiles;
  korvane::RecentFileCommands m_recentCommands;

 private:
  void MapCommands();
  void BuildTraceDataTypeLists();
  static bool IsRecentFileCommand(int id);
  QMdiSubWindow* AddFrame(CKRReportDoc* doc);
  void OpenChosen(ChooserIdentity memory);

  platform::NoticeReceiver* m_receiver;
  std::unique_ptr<CMainFrame> m_mainFrame;
  ReportFileChoosers m_choosers;
};

}  // namespace krreport

#pragma once
// The report program: its defaults, the commands that need no graph, the
// opening of documents into graph windows, and what the documents ask of
// the program around them.

#include <QObject>
#include <QStringList>
#include <map>
#include <memory>
#include <string>

#include "KRReport/comments/CGraphCommentsCollect.h"
#include "KRReport/document/ReportDocHost.h"
#include "KRReport/ui/CMainFrame.h"
#include "KRReport/ui/ReportFileChoosers.h"

namespace platform {
inline namespace notices {
class NoticeReceiver;
}
}  // namespace platform

namespace krreport {

class CChildFrame;

class CKRReportApp : public QObject, public ReportDocHost {
  Q_OBJECT

 public:
  explicit CKRReportApp(platform::NoticeReceiver* receiver = nullptr);
  ~CKRReportApp() override;

  // Creates the main frame and opens the files named on the command line
  // (a plain start opens no graph window); false when the frame fails.
  bool InitInstance(const QStringList& files);
  void ExitInstance();
  CMainFrame* MainFrame() { return m_mainFrame.get(); }

  // Opens a file into a new graph window; null (and no window) when it cannot be opened.
  CChildFrame* OpenDocumentFile(const std::string& path);
  CChildFrame* NewDocument();

  // Application commands.
  void OnFileOpen();
  void OnCreateFromFile();
  void OnRecordNewGraph();
  void OnSelectLogo();
  void OnLogoScale();
  void OnSampleInterval();
  void OnShowLiveValues() { m_nShowLiveValues = m_nShowLiveValues != 0 ? 0 : 1; }
  void OnSelectReportTemplate();
  void OnAppAbout();

  // ReportDocHost
  int DefaultDataKind() const override { return m_nDefaultDataKind; }
  void SetDefaultDataKind(int kind) override { m_nDefaultDataKind = kind; }
  std::string DefaultReportTemplatePath() const override { return m_strDefaultTemplate; }
  void SetShowLiveValues(bool show) override { m_nShowLiveValues = show ? 1 : 0; }
  bool XContinuousUpdate() const override { return m_bXContinuousUpdate; }
  int YContinuousUpdate() const override { return m_nYContinuousUpdate; }
  const CGraphCommentsCollect* JobSummaryTemplate() const override { return &m_jobSummaryTemplate; }
  bool ChooseSavePath(std::string& path) override;
  void AddToRecentFiles(const std::string& path) override;
  void RefreshTabs() override;
  void RunEventsDialog(CKRReportDoc& doc, FileTime64 firstTime) override;

  // Settings of the run.
  std::string m_strDefaultTemplate;
  std::string m_strLogoPath;
  double m_dLogoScale = 1.0;
  double m_dSampleInterval = 1.0;
  int m_nDefaultDataKind = kAdvance;
  int m_nShowLiveValues = 0;
  bool m_bXContinuousUpdate = false;
  int m_nYContinuousUpdate = 1;
  CGraphCommentsCollect m_jobSummaryTemplate;
  std::vector<std::string> m_recentFiles;

 private:
  std::map<int, CMainFrame::Command> CommandTable();
  void AddDocumentCommands(std::map<int, CMainFrame::Command>& commands);
  CKRReportDoc* ActiveDocument() const;
  CChildFrame* AddFrame(std::unique_ptr<CKRReportDoc> doc);
  void OpenChosen(ChooserIdentity memory);

  platform::NoticeReceiver* m_receiver;
  std::unique_ptr<CMainFrame> m_mainFrame;
  ReportFileChoosers m_choosers;
};

}  // namespace krreport

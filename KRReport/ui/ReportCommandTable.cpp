// The command table of the report program: each command with its menu text,
// its handler and its enabling, application commands first, then those of
// the active graph's document.
#include <QApplication>

#include "KRReport/ui/CChildFrame.h"
#include "KRReport/ui/CKRReportApp.h"
#include "KRReport/ui/ReportCommands.h"

namespace krreport {

std::map<int, CMainFrame::Command> CKRReportApp::CommandTable() {
  const auto never = [] { return false; };
  std::map<int, CMainFrame::Command> commands = {
      {cmd::kAppAbout, {"&About KRReport...", [this] { OnAppAbout(); }, {}, {}}},
      {cmd::kOpen, {"&Open...", [this] { OnFileOpen(); }, {}, {}}},
      {cmd::kCreateFromFile, {"&Create From &File...\tCtrl+N", [this] { OnCreateFromFile(); }, {}, {}}},
      {cmd::kRecordNewGraph, {"&Record New Graph", [this] { OnRecordNewGraph(); }, {}, {}}},
      {cmd::kRecordNewGraphButton, {"Record New Graph", [this] { OnRecordNewGraph(); }, {}, {}}},
      {cmd::kSelectLogo, {"Select &Logo...", [this] { OnSelectLogo(); }, {}, {}}},
      {cmd::kLogoScale, {"Adjus&t Logo Scale...", [this] { OnLogoScale(); }, {}, {}}},
      {cmd::kSampleInterval, {"Sample &Interval...", [this] { OnSampleInterval(); }, {}, {}}},
      {cmd::kShowLiveValues,
       {"Show Live Values", [this] { OnShowLiveValues(); }, {}, [this] { return m_nShowLiveValues != 0; }}},
      {cmd::kSelectReportTemplate,
       {"Select Report Template...", [this] { OnSelectReportTemplate(); }, {}, {}}},
      {cmd::kDefaultDataSource, {"&Report's Default Data Source...", [] {}, never, {}}},
      {cmd::kJobSummaryTemplate, {"Edit Job Summary Template...", [] {}, never, {}}},
      {cmd::kPreferences, {"Report's Default &Preferences...", [] {}, never, {}}},
      {cmd::kCopyPreferences, {"&Copy Preferences...", [] {}, never, {}}},
      {cmd::kPrintSetup, {"P&rint Setup...", [] {}, never, {}}},
      {cmd::kImport, {"&Import...", [] {}, never, {}}},
      {cmd::kAppExit, {"E&xit", [this] { m_mainFrame->close(); }, {}, {}}},
  };
  AddDocumentCommands(commands);
  return commands;
}

void CKRReportApp::AddDocumentCommands(std::map<int, CMainFrame::Command>& commands) {
  // A document command runs on the active graph's document and is disabled without one.
  const auto onDoc = [this](auto action) {
    return [this, action] {
      if (CKRReportDoc* doc = ActiveDocument()) action(*doc);
    };
  };
  const auto whenDoc = [this](auto test) {
    return [this, test] {
      CKRReportDoc* doc = ActiveDocument();
      return doc != nullptr && test(*doc);
    };
  };
  const auto always = [](const CKRReportDoc&) { return true; };
  commands[cmd::kSave] = {"&Save", onDoc([](CKRReportDoc& d) { d.OnFileSave(); }), whenDoc(always), {}};
  commands[cmd::kSaveAs] = {
      "Save &As...", onDoc([](CKRReportDoc& d) { d.OnFileSaveAs(); }), whenDoc(always), {}};
  commands[cmd::kRefresh] = {"Refresh...",
                             onDoc([](CKRReportDoc& d) { d.OnRefresh(); }),
                             whenDoc([](const CKRReportDoc& d) { return d.CanRefresh(); }),
                             {}};
  commands[cmd::kRecord] = {"Record New Data...",
                            onDoc([](CKRReportDoc& d) { d.OnRecord(); }),
                            whenDoc([](const CKRReportDoc& d) { return d.CanRecord(); }),
                            {}};
  commands[cmd::kStop] = {"Stop",
                          onDoc([](CKRReportDoc& d) { d.OnStop(); }),
                          whenDoc([](const CKRReportDoc& d) { return d.CanStop(); }),
                          {}};
  commands[cmd::kEvents] = {"Events...", onDoc([](CKRReportDoc& d) { d.OnEvents(); }), whenDoc(always), {}};
}

}  // namespace krreport

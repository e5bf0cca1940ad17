// The application's commands: those that need no graph and the recent files.
#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/ui/CKRReportApp.h"
#include "shared/commands/CommandIds.h"
#include "shared/commands/CommandUpdate.h"

namespace krreport {

// Pairs each command id with its action and, where the menu entry has a changing state, with a
// second callback that sets its check mark or text. Both ids for recording a new graph lead to the
// same handler.
void CKRReportApp::MapCommands() {
  Map(korvane::kCmdAppAbout, [this] { OnAppAbout(); });
  Map(korvane::kCmdFileOpen, [this] { OnFileOpen(); });
  Map(cmd::kCreateFromFile, [this] { OnCreateFromFile(); });
  Map(cmd::kRecordNewGraph, [this] { OnRecordNewGraph(); });
  Map(cmd::kRecordNewGraphButton, [this] { OnRecordNewGraph(); });
  Map(cmd::kSelectLogo, [this] { OnSelectLogo(); });
  Map(cmd::kLogoScale, [this] { OnLogoScale(); });
  Map(cmd::kSampleInterval, [this] { OnSampleInterval(); });
  // The setting is an int used as a flag: any nonzero value counts as on and is switched to 0, and
  // 0 becomes 1.
  Map(
      cmd::kShowLiveValues,
      [this] { m_settings.m_bShowLiveValues = m_settings.m_bShowLiveValues != 0 ? 0 : 1; },
      [this](korvane::CommandUpdate& update) { update.SetCheck(m_settings.m_bShowLiveValues != 0); });
  Map(cmd::kSelectReportTemplate, [this] { OnSelectReportTemplate(); });
  // The graph window's menu names the same command after the format.
  Map(
      cmd::kDefaultDataSource, [this] { OnDefaultDataSource(); },
      [this](korvane::CommandUpdate& update) {
        // The main frame may not exist yet, so it is tested before its active document is asked
        // for.
        const bool graphOpen = m_mainFrame && m_mainFrame->GetActiveDocument() != nullptr;
        update.SetText(graphOpen ? QStringLiteral("&Report's Default Format...")
                                 : QStringLiteral("&Report's Default Data Source..."));
      });
  Map(cmd::kPreferences, [this] { OnPreferences(); });
  Map(cmd::kJobSummaryTemplate, [this] { OnJobSummaryTemplate(); });
}

// The recent-file entries are answered by the shared recent-file commands.
bool CKRReportApp::Answers(int id) const {
  // Answers, Update and Run split on the same test, so an id is claimed, shown and executed by one
  // and the same target. A change to one of them has to be made in all three.
  return IsRecentFileCommand(id) ? m_recentCommands.Answers(id) : korvane::CommandTarget::Answers(id);
}

void CKRReportApp::Update(korvane::CommandUpdate& update) const {
  if (IsRecentFileCommand(update.id)) {
    m_recentCommands.Update(update);
  } else {
    korvane::CommandTarget::Update(update);
  }
}

void CKRReportApp::Run(int id) {
  if (IsRecentFileCommand(id)) {
    m_recentCommands.Run(id);
  } else {
    korvane::CommandTarget::Run(id);
  }
}

bool CKRReportApp::IsRecentFileCommand(int id) {
  // Both ends belong to the range.
  return id >= korvane::kCmdFileMruFirst && id <= korvane::kCmdFileMruLast;
}

}  // namespace krreport

// The application's commands: those that need no graph, the recent files,
// and the entries that no class of the program answers yet (left disabled).
#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/ui/CKRReportApp.h"
#include "platform/text/Windows1252.h"
#include "shared/commands/CommandIds.h"
#include "shared/commands/CommandUpdate.h"

namespace krreport {

void CKRReportApp::MapCommands() {
  Map(korvane::kCmdAppAbout, [this] { OnAppAbout(); });
  Map(korvane::kCmdFileOpen, [this] { OnFileOpen(); });
  Map(cmd::kCreateFromFile, [this] { OnCreateFromFile(); });
  Map(cmd::kRecordNewGraph, [this] { OnRecordNewGraph(); });
  Map(cmd::kRecordNewGraphButton, [this] { OnRecordNewGraph(); });
  Map(cmd::kSelectLogo, [this] { OnSelectLogo(); });
  Map(cmd::kLogoScale, [this] { OnLogoScale(); });
  Map(cmd::kSampleInterval, [this] { OnSampleInterval(); });
  Map(
      cmd::kShowLiveValues,
      [this] { m_settings.m_bShowLiveValues = m_settings.m_bShowLiveValues != 0 ? 0 : 1; },
      [this](korvane::CommandUpdate& update) { update.SetCheck(m_settings.m_bShowLiveValues != 0); });
  Map(cmd::kSelectReportTemplate, [this] { OnSelectReportTemplate(); });
}

void CKRReportApp::MapRecentFiles() {
  MapRange(
      korvane::kCmdFileMruFirst, korvane::kCmdFileMruLast,
      [this](int id) {
        const int index = id - korvane::kCmdFileMruFirst;
        if (index < m_recentFiles.GetSize()) OpenDocumentFile(m_recentFiles[index]);
      },
      [this](korvane::CommandUpdate& update) {
        const int index = update.id - korvane::kCmdFileMruFirst;
        update.Show(index < m_recentFiles.GetSize());
        if (index < m_recentFiles.GetSize())
          update.SetText(
              QStringLiteral("&%1 %2").arg(index + 1).arg(platform::fromWindows1252(m_recentFiles[index])));
      });
}

}  // namespace krreport

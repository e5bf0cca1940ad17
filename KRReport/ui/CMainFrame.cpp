#include "KRReport/ui/CMainFrame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include "KRReport/app/FramePlacement.h"
#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/ui/FrameProfile.h"
#include "shared/commands/CommandIds.h"
#include "shared/widgets/CommandActions.h"

namespace krreport {
namespace {

using namespace korvane::commands;

constexpr int kIdleUpdateMs = 250;

}  // namespace

CMainFrame::CMainFrame(QWidget* parent) : korvane::TabbedDocFrame(parent) {
  SetAppName(QStringLiteral("KRReport"));
}

void CMainFrame::AddActions(const std::vector<int>& recentFiles) {
  korvane::CommandActions& actions = Actions();
  actions.Add(kCmdFileOpen, tr("&Open...\tCtrl+O"))->setShortcut(QKeySequence::Open);
  actions.Add(cmd::kCreateFromFile, tr("&Create From &File...\tCtrl+N"));
  actions.Add(cmd::kRecordNewGraph, tr("&Record New Graph"));
  actions.Add(cmd::kRecordNewGraphButton, tr("Record New Graph"));
  actions.Add(kCmdFileSave, tr("&Save\tCtrl+S"))->setShortcut(QKeySequence::Save);
  actions.Add(kCmdFileSaveAs, tr("Save &As..."));
  actions.Add(kCmdFilePrint, tr("&Print...\tCtrl+P"))->setShortcut(QKeySequence::Print);
  actions.Add(kCmdFilePrintPreview, tr("Print Pre&view"));
  actions.Add(kCmdFilePrintSetup, tr("P&rint Setup..."));
  actions.Add(cmd::kExportCsv, tr("Export CSV..."));
  actions.Add(cmd::kExportText, tr("Export Text"));
  actions.Add(cmd::kExportDepth, tr("Export Depth (YYYY-MM-DD)"));
  actions.Add(cmd::kExportWithDialog, tr("Another Export (prompt)..."));
  for (int id : recentFiles) actions.Add(id, QString());
  actions.Add(kCmdAppExit, tr("E&xit"));
  actions.Add(cmd::kImport, tr("&Import..."));
  actions.Add(cmd::kRefresh, tr("Refresh..."));
  actions.Add(cmd::kRecord, tr("Record New Data..."));
  actions.Add(cmd::kStop, tr("Stop"));
  actions.Add(cmd::kEvents, tr("Events..."));
  actions.Add(cmd::kSelectLogo, tr("Select &Logo..."));
  actions.Add(cmd::kLogoScale, tr("Adjus&t Logo Scale..."));
  actions.Add(cmd::kSampleInterval, tr("Sample &Interval..."));
  actions.Add(cmd::kShowLiveValues, tr("Show Live Values"), true);
  actions.Add(cmd::kDefaultDataSource, tr("&Report's Default Data Source..."));
  actions.Add(cmd::kSelectReportTemplate, tr("Select Report Template..."));
  actions.Add(cmd::kJobSummaryTemplate, tr("Edit Job Summary Template..."));
  actions.Add(cmd::kPreferences, tr("Report's Default &Preferences..."));
  actions.Add(cmd::kCopyPreferences, tr("&Copy Preferences..."));
  actions.Add(kCmdAppAbout, tr("&About KRReport..."));
}

void CMainFrame::OnCreate(const std::vector<int>& recentFiles) {
  AddActions(recentFiles);
  korvane::CommandActions& actions = Actions();
  QMenu* file = menuBar()->addMenu(tr("&File"));
  actions.Fill(file,
               {kCmdFileOpen, cmd::kCreateFromFile, cmd::kRecordNewGraph, 0, kCmdFileSave, kCmdFileSaveAs, 0,
                cmd::kExportCsv, 0, kCmdFilePrint, kCmdFilePrintPreview, kCmdFilePrintSetup, 0});
  actions.Fill(file, recentFiles);
  actions.Fill(file, {0, kCmdAppExit});
  actions.Fill(menuBar()->addMenu(tr("&Data")), {cmd::kImport, cmd::kRefresh, cmd::kRecord, cmd::kStop});
  actions.Fill(menuBar()->addMenu(tr("F&ormat")), {cmd::kEvents});
  QMenu* defaults = menuBar()->addMenu(tr("&Defaults"));
  actions.Fill(defaults, {cmd::kSelectLogo, cmd::kLogoScale, cmd::kSampleInterval, cmd::kShowLiveValues, 0,
                          cmd::kDefaultDataSource, cmd::kSelectReportTemplate});
  actions.Fill(defaults->addMenu(tr("Other")),
               {cmd::kJobSummaryTemplate, cmd::kPreferences, cmd::kCopyPreferences, 0, cmd::kExportDepth,
                cmd::kExportWithDialog});
  actions.Fill(menuBar()->addMenu(tr("&Help")), {kCmdAppAbout});

  QToolBar* toolbar = addToolBar(tr("Standard"));
  toolbar->setObjectName(QStringLiteral("toolbar128"));
  actions.Fill(toolbar, {cmd::kRecordNewGraphButton, cmd::kStop, kCmdFileOpen, cmd::kCreateFromFile,
                         kCmdFileSave, 0, cmd::kEvents, cmd::kExportCsv, cmd::kExportText});
  for (QAction* action : toolbar->actions())
    action->setIconText(action->text().section('\t', 0, 0).remove('&'));

  m_message = new QLabel(tr("Ready"));
  statusBar()->addWidget(m_message, 1);
  for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
    auto* pane = new QLabel(QString::fromLatin1(indicator));
    pane->setEnabled(false);
    statusBar()->addPermanentWidget(pane);
  }
  actions.StartIdleUpdates(kIdleUpdateMs);
  actions.UpdateAll();
}

void CMainFrame::SetStatusText(const QString& text) { m_message->setText(text); }

void CMainFrame::RestorePlacement() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect work = screen->availableGeometry();
  const ScreenArea area{work.left(), work.top(), screen->geometry().width(), screen->geometry().height(),
                        32,          32};
  const std::optional<FramePlacement> placement = PlaceFrame(ReadFrameProfile(), area);
  if (!placement) {  // the first start: most of the work area
    resize(work.size() * 4 / 5);
    move(work.topLeft() + QPoint(work.width() / 10, work.height() / 10));
    return;
  }
  setGeometry(placement->x, placement->y, placement->width, placement->height);
  if (placement->showCommand == kSwShowMaximized) setWindowState(windowState() | Qt::WindowMaximized);
}

// Stored as the normal rectangle in work-area coordinates, as it is read back.
void CMainFrame::SavePlacement() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QPoint work = screen != nullptr ? screen->availableGeometry().topLeft() : QPoint();
  const QRect normal = (normalGeometry().isValid() ? normalGeometry() : geometry()).translated(-work);
  const int status = isMaximized() ? kSwShowMaximized : (isMinimized() ? 2 : 1);
  WriteFrameProfile({status, normal.top(), normal.left(), normal.bottom() + 1, normal.right() + 1});
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  korvane::TabbedDocFrame::closeEvent(event);
  if (event->isAccepted()) SavePlacement();
}

}  // namespace krreport

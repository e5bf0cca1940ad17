/*
 * Builds the report window's commands, menus, toolbar and status bar, and keeps the frame's place
 * on the screen from one run to the next. OnCreate first registers an action under each command
 * id, then fills the menus and the toolbar from lists of those ids, and last starts the updates of
 * the actions' states. RestorePlacement and SavePlacement are a pair: an accepted close writes the
 * normal rectangle relative to the work area, and the next start reads it back. SetStatusText
 * writes to a label that OnCreate makes, so OnCreate has to run before it.
 */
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

// The interval OnCreate passes to StartIdleUpdates, in milliseconds: a quarter of a second.
constexpr int kIdleUpdateMs = 250;

}  // namespace

CMainFrame::CMainFrame(QWidget* parent) : korvane::TabbedDocFrame(parent) {
  SetAppName(QStringLiteral("KRReport"));
}

// Registers the commands, ending with the graph window's in AddViewActions. A new id has to be
// added in one of the two before OnCreate names it in a menu or on the toolbar. In the texts a
// single & marks the mnemonic letter, and what follows the tab is the shortcut as a menu shows it.
void CMainFrame::AddActions(const std::vector<int>& recentFiles) {
  korvane::CommandActions& actions = Actions();
  actions.Add(kCmdFileOpen, tr("&Open...\tCtrl+O"))->setShortcut(QKeySequence::Open);
  actions.Add(cmd::kCreateFromFile, tr("&Create From &File...\tCtrl+N"));
  actions.Add(cmd::kRecordNewGraph, tr("&Record New Graph"));
  actions.Add(cmd::kRecordNewGraphButton, tr("Record New Graph"));
  actions.Add(kCmdFileSave, tr("&Save\tCtrl+S"))->setShortcut(QKeySequence::Save);
  actions.Add(kCmdFileSaveAs, tr("Save &As..."));
  actions.Add(cmd::kSaveKeepingOriginal, tr("Save Keeping Original..."));
  actions.Add(kCmdFilePrint, tr("&Print...\tCtrl+P"))->setShortcut(QKeySequence::Print);
  actions.Add(kCmdFilePrintPreview, tr("Print Pre&view"));
  actions.Add(kCmdFilePrintSetup, tr("P&rint Setup..."));
  actions.Add(cmd::kExportCsv, tr("Export CSV..."));
  actions.Add(cmd::kExportText, tr("Export Text"));
  actions.Add(cmd::kExportDepth, tr("Export Depth (YYYY-MM-DD)"));
  actions.Add(cmd::kExportWithDialog, tr("Another Export (prompt)..."));
  // The ids come from the caller and start with an empty text. OnCreate puts the same list into
  // the File menu, so both uses must get the same ids.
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
  AddViewActions();
}

// The graph window's entries (answered by the active graph view).
void CMainFrame::AddViewActions() {
  korvane::CommandActions& actions = Actions();
  actions.Add(cmd::kAxisProperties, tr("&Original Axis Properties..."));
  actions.Add(cmd::kTitleComments, tr("&Title && Comments..."));
  actions.Add(cmd::kTemplateComments, tr("Template Comments..."));
  actions.Add(cmd::kGraphFont, tr("&Font..."));
  actions.Add(cmd::kDataType, tr("Data &Type..."));
  actions.Add(cmd::kCalibrationInfo, tr("Calibration Information..."));
  actions.Add(cmd::kGainShift, tr("Set Temporary Gain/Shift..."));
  actions.Add(cmd::kAutoRefresh, tr("Auto Refresh"), true);
  actions.Add(cmd::kHideRemarks, tr("Hide Remarks"), true);
  actions.Add(cmd::kIncludeLeaseNumber, tr("Include Lease Number"), true);
  // Shares its text with kShowLiveValues from AddActions but has its own id; both stand in the
  // Defaults menu.
  actions.Add(cmd::kShowLiveValuesView, tr("Show Live Values"), true);
  actions.Add(cmd::kFormatData, tr("Data..."));
  actions.Add(cmd::kFormatTime, tr("Time"));
  actions.Add(cmd::kLoadReportTemplate, tr("Load Report Template..."));
  actions.Add(cmd::kSaveReportTemplate, tr("Save Report Template..."));
  actions.Add(cmd::kViewZoomX, tr("Zoom X-Axis"), true);
  actions.Add(cmd::kViewZoomY, tr("Zoom Y-Axis"), true);
  actions.Add(cmd::kViewZoomBoth, tr("Zoom Both Axis"), true);
  actions.Add(cmd::kViewUndoZoom, tr("Undo Zoom"));
  actions.Add(cmd::kViewRedoZoom, tr("Redo Zooom"));
  actions.Add(cmd::kViewZoomIn, tr("Zoom In"));
  actions.Add(cmd::kViewZoomOut, tr("Zoom Out"));
  actions.Add(cmd::kShowCursorData, tr("Show Cursor Data"), true);
}

// A second entry of a command under another text (Data > "&Add..." runs Import).
void CMainFrame::AddAlias(QMenu* menu, int id, const QString& text) {
  // The menu owns the alias. It is a separate action, because one action can carry only one text.
  QAction* alias = menu->addAction(text);
  // Looked up once and kept by the lambda below, so the command must already be registered when
  // the alias is made.
  QAction* original = Actions().Action(id);
  // The suffix keeps the alias apart from the bare command number: id 500 would give "500-alias".
  alias->setObjectName(QString::number(id) + QStringLiteral("-alias"));
  connect(alias, &QAction::triggered, this, [this, id] { Actions().Execute(id); });
  // The enabled state is copied just before the menu opens, so between openings the alias may lag
  // behind the original. With the alias as the connection's context, the connection ends when the
  // alias is deleted.
  connect(menu, &QMenu::aboutToShow, alias, [alias, original] { alias->setEnabled(original->isEnabled()); });
}

void CMainFrame::OnCreate(const std::vector<int>& recentFiles) {
  // Must come first: the menus, the alias and the toolbar below all refer to actions by id.
  AddActions(recentFiles);
  korvane::CommandActions& actions = Actions();
  QMenu* file = menuBar()->addMenu(tr("&File"));
  actions.Fill(file, {kCmdFileOpen, cmd::kCreateFromFile, cmd::kRecordNewGraph, cmd::kImport, 0, kCmdFileSave,
                      kCmdFileSaveAs, cmd::kSaveKeepingOriginal, 0, cmd::kExportCsv, 0, kCmdFilePrint,
                      kCmdFilePrintPreview, kCmdFilePrintSetup, 0});
  // A separate call, since the number of recent files is known only at run time; they land between
  // the print entries and Exit.
  actions.Fill(file, recentFiles);
  actions.Fill(file, {0, kCmdAppExit});
  QMenu* data = menuBar()->addMenu(tr("&Data"));
  actions.Fill(data, {cmd::kDataType, cmd::kAutoRefresh, 0});
  // Import already stands in the File menu under its own text, so the Data menu gets an alias. The
  // Data menu is filled in two calls to put it in the middle.
  AddAlias(data, cmd::kImport, tr("&Add..."));
  actions.Fill(data, {cmd::kRefresh, cmd::kRecord, cmd::kStop});
  actions.Fill(menuBar()->addMenu(tr("F&ormat")),
               {cmd::kTitleComments, cmd::kGraphFont, cmd::kCalibrationInfo, 0, cmd::kFormatData,
                cmd::kFormatTime, 0, cmd::kEvents, 0, cmd::kLoadReportTemplate, cmd::kSaveReportTemplate});
  actions.Fill(
      menuBar()->addMenu(tr("&View")),
      {cmd::kViewZoomX, cmd::kViewZoomY, cmd::kViewZoomBoth, 0, cmd::kViewUndoZoom, cmd::kViewRedoZoom, 0,
       cmd::kViewZoomIn, cmd::kViewZoomOut, 0, cmd::kShowCursorData, cmd::kHideRemarks});
  QMenu* defaults = menuBar()->addMenu(tr("&Defaults"));
  actions.Fill(defaults, {cmd::kSelectLogo, cmd::kLogoScale, cmd::kSampleInterval, cmd::kShowLiveValues,
                          cmd::kShowLiveValuesView, cmd::kTemplateComments, 0, cmd::kDefaultDataSource,
                          cmd::kSelectReportTemplate});
  actions.Fill(defaults->addMenu(tr("Other")),
               {cmd::kAxisProperties, cmd::kGainShift, cmd::kIncludeLeaseNumber, 0, cmd::kJobSummaryTemplate,
                cmd::kPreferences, cmd::kCopyPreferences, 0, cmd::kExportDepth, cmd::kExportWithDialog});
  actions.Fill(menuBar()->addMenu(tr("&Help")), {kCmdAppAbout});

  QToolBar* toolbar = addToolBar(tr("Standard"));
  toolbar->setObjectName(QStringLiteral("toolbar128"));
  // Recording has two ids: the File menu uses kRecordNewGraph, the toolbar kRecordNewGraphButton,
  // whose text has no mnemonic.
  actions.Fill(toolbar, {cmd::kRecordNewGraphButton,
                         cmd::kStop,
                         kCmdFileOpen,
                         cmd::kCreateFromFile,
                         kCmdFileSave,
                         kCmdFilePrint,
                         cmd::kAxisProperties,
                         cmd::kTitleComments,
                         0,
                         cmd::kExportCsv,
                         0,
                         cmd::kExportText,
                         0,
                         cmd::kViewZoomBoth,
                         cmd::kViewZoomX,
                         cmd::kViewZoomY,
                         0,
                         cmd::kEvents,
                         cmd::kShowCursorData,
                         cmd::kHideRemarks});
  // Buttons show the entry's text without its mnemonic; "&&" stays a literal "&".
  for (QAction* action : toolbar->actions()) {
    // Cuts the shortcut off at the tab: "&Open...\tCtrl+O" becomes "&Open...", and then "Open..."
    // below.
    QString label = action->text().section('\t', 0, 0);
    // The doubled ampersands are parked as \x01 before the single ones are removed, or both would
    // vanish: "&Title && Comments..." ends as "Title && Comments...". Only the icon text is set,
    // so the menu text keeps its mnemonic.
    action->setIconText(label.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
                            .remove('&')
                            .replace('\x01', QStringLiteral("&&")));
  }

  m_message = new QLabel(tr("Ready"));
  // The stretch of 1 gives the message the width the indicator panes leave over.
  statusBar()->addWidget(m_message, 1);
  for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
    auto* pane = new QLabel(QString::fromLatin1(indicator));
    pane->setEnabled(false);
    statusBar()->addPermanentWidget(pane);
  }
  actions.StartIdleUpdates(kIdleUpdateMs);
  // Brings the states up to date at once instead of leaving them to the first idle update.
  actions.UpdateAll();
}

// Valid only after OnCreate, as the label pointer is null until then.
void CMainFrame::SetStatusText(const QString& text) { m_message->setText(text); }

void CMainFrame::RestorePlacement() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen there is nothing to place against, and the frame keeps the geometry it has.
  if (screen == nullptr) return;
  const QRect work = screen->availableGeometry();
  // The origin is the work area's, the size the whole screen's.
  const ScreenArea area{work.left(), work.top(), screen->geometry().width(), screen->geometry().height(),
                        32,          32};
  const std::optional<FramePlacement> placement = PlaceFrame(ReadFrameProfile(), area);
  if (!placement) {  // the first start: most of the work area
    // On a work area of 1920 by 1040 this gives 1536 by 832, moved in by 192 and 104, which leaves
    // a tenth free on each side before title bar and borders are counted.
    resize(work.size() * 4 / 5);
    move(work.topLeft() + QPoint(work.width() / 10, work.height() / 10));
    return;
  }
  // The normal rectangle is set before the window state, and the states below are added as bits to
  // whatever is already set.
  m_framePlacer.Place(QRect(placement->x, placement->y, placement->width, placement->height));
  // The stored show command is the start's: a frame closed minimized starts minimized.
  if (placement->showCommand == kSwShowMaximized) setWindowState(windowState() | Qt::WindowMaximized);
  if (placement->showCommand == kSwShowMinimized) setWindowState(windowState() | Qt::WindowMinimized);
}

// Stored as the normal frame rectangle in work-area coordinates, as it is read back.
void CMainFrame::SavePlacement() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no screen the offset is zero and the rectangle is stored in plain screen coordinates.
  const QPoint work = screen != nullptr ? screen->availableGeometry().topLeft() : QPoint();
  // Makes the position relative to the work area: with a work area starting at y = 40, a frame at
  // y = 140 is stored with top 100.
  const QRect normal = m_normalFrame.Rect().translated(-work);
  // Maximized is tested first, so a frame that is both maximized and minimized is stored as
  // maximized.
  const int status = isMaximized() ? kSwShowMaximized : (isMinimized() ? kSwShowMinimized : kSwShowNormal);
  // QRect's bottom and right are the last pixels inside, hence the + 1: top 100 and height 600
  // give bottom() 699 and a stored 700. The values must keep the field order of
  // StoredFramePlacement.
  WriteFrameProfile({status, normal.top(), normal.left(), normal.bottom() + 1, normal.right() + 1});
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // The base class decides first whether the window may close; a refused close stores nothing.
  korvane::TabbedDocFrame::closeEvent(event);
  if (event->isAccepted()) SavePlacement();
}

}  // namespace krreport

/*
 * Assembles the main window and connects the document to its views, dialog bar, status panes and
 * tray icon. Commands from the bar and the menus meet in OnCommand, which handles the depth boxes,
 * tracking and span itself and passes the rest to PanelCommands. OnCreate places the frame and
 * starts the timer, whose ticks update the document first and then everything that displays it.
 * Pane widths are kept as fractions of the splitter, so they survive resizing and hiding.
 * CollectDisplaySettings gathers the state of the window before each SaveGaugeFile call here.
 */
#include "Fathomel/ui/CMainFrame.h"

#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <cmath>

#include "Fathomel/app/CKorvaneApp.h"
#include "Fathomel/document/CKorvaneDoc.h"
#include "Fathomel/document/DepthText.h"
#include "Fathomel/ui/CDepthTrackView.h"
#include "Fathomel/ui/CKorvaneView.h"
#include "Fathomel/ui/CSchematicView.h"
#include "Fathomel/ui/CommandIds.h"
#include "Fathomel/ui/CopyDataDepth.h"
#include "Fathomel/ui/OMainDialogBar.h"
#include "Fathomel/ui/PanelCommands.h"
#include "platform/files/WindowsPath.h"
#include "platform/text/CLocaleText.h"
#include "shared/commands/CommandIds.h"

namespace fathomel {

namespace {

constexpr int kTimerMs = 200;
// Left, top, right and bottom, which makes a window of 512 by 512.
constexpr std::array<std::int32_t, 4> kHomeRect{256, 256, 768, 768};

// The tray icon of a direction: 0 depth decreasing, 1 still, 2 increasing.
QIcon DirectionIcon(std::uint32_t direction) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(direction == 1 ? QColor(0, 64, 128) : QColor(0, 128, 64));
  painter.setPen(Qt::NoPen);
  if (direction == 1) {
    painter.drawEllipse(8, 8, 16, 16);
  } else if (direction == 2) {
    painter.drawPolygon(QPolygon({QPoint(4, 8), QPoint(28, 8), QPoint(16, 28)}));
  } else {
    painter.drawPolygon(QPolygon({QPoint(4, 24), QPoint(28, 24), QPoint(16, 4)}));
  }
  return QIcon(pixmap);
}

QString FileNamePart(const std::string& path) {
  return QString::fromStdString(platform::storedFileName(path));
}

}  // namespace

CMainFrame::CMainFrame(CKorvaneApp& app, CKorvaneDoc& doc, const WellItemSource& items, QWidget* parent)
    : korvane::SingleDocFrame(parent),
      m_app(app),
      m_doc(doc),
      m_tray(*this, Router(), {{kCmdRestore, "&Restore"}, {korvane::kCmdAppExit, "&Exit"}}),
      m_dFirstFraction(app.Display().m_dFirstFraction),
      m_dSecondFraction(app.Display().m_dSecondFraction),
      m_bPanesShown(app.Display().m_bPanes != 0),
      m_rcWindow(app.Display().m_rcWindow) {
  m_tray.SetClicks(korvane::TrayIcon::Click::Ignore, korvane::TrayIcon::Click::RunDefault);
  setObjectName("CMainFrame");
  SetAppName("Fathomel");
  SetDocumentPath(doc.Session().m_strWellSchematicPath);
  m_pSplitter = new QSplitter(Qt::Horizontal, this);
  m_pSplitter->setChildrenCollapsible(false);
  m_pOdometer = new CKorvaneView(doc, app, m_pSplitter);
  m_pSchematic = new CSchematicView(doc, items, m_pSplitter);
  m_pTrack = new CDepthTrackView(doc, items, m_pSplitter);
  // The odometer alone has a stretch factor, so it absorbs extra width when the splitter lays
  // itself out.
  for (int k = 0; k < 3; ++k) m_pSplitter->setStretchFactor(k, k == 0 ? 1 : 0);
  for (QWidget* view : {static_cast<QWidget*>(m_pOdometer), static_cast<QWidget*>(m_pSchematic),
                        static_cast<QWidget*>(m_pTrack)}) {
    AddView(view);
  }
  setCentralWidget(m_pSplitter);
  connect(m_pSplitter, &QSplitter::splitterMoved, this, [this](int, int index) { OnSplitterMoved(index); });

  m_pDialogBar =
      new OMainDialogBar(doc.IsTracking(), QString::fromStdString(doc.Session().m_strSpanText), this);
  auto* bar = new QToolBar("Depth", this);
  bar->setObjectName("dialogBar");
  bar->setMovable(false);
  bar->addWidget(m_pDialogBar);
  addToolBar(Qt::TopToolBarArea, bar);
  connect(m_pDialogBar, &OMainDialogBar::command, this, &CMainFrame::OnCommand);
  connect(this, &CMainFrame::command, this, &CMainFrame::OnCommand);

  // The sample texts are there for their width: it becomes the panes' minimum below, so the status
  // bar does not shift as values change. OnTimer replaces them.
  m_aryPanes = {new QLabel(this), new QLabel("Compensated: 99999.99FT", this),
                new QLabel("TVD: 888888.88FT", this)};
  for (int k = 0; k < 3; ++k) m_aryPanes[k]->setObjectName(QString("pane%1").arg(k));
  statusBar()->addWidget(m_aryPanes[0], 1);
  for (int k = 1; k < 3; ++k) {
    m_aryPanes[k]->setMinimumWidth(m_aryPanes[k]->sizeHint().width());
    statusBar()->addPermanentWidget(m_aryPanes[k]);
  }
  statusBar()->hide();
  // Created before the menus, because BuildMenus has it fill the menu bar.
  m_pCommands = new PanelCommands(app, doc, *this, {});
  connect(m_pOdometer, &CKorvaneView::depthChangeRequested, m_pCommands, &PanelCommands::OnChangeDepth);
  // This order matters: BuildMenus creates m_pToolBar, which BuildToolBar fills and adds to the
  // frame.
  BuildMenus();
  BuildToolBar();
  connect(&m_timer, &QTimer::timeout, this, &CMainFrame::OnTimer);
}

// Stopping the timer first keeps a tick from reaching the frame while its members are being
// destroyed.
CMainFrame::~CMainFrame() { m_timer.stop(); }

void CMainFrame::BuildMenus() {
  // The frame answers the view toggles, Restore, About and Exit after the panel's commands.
  Map(
      kCmdWellSchematicPanes, [this] { TogglePanes(); },
      [this](korvane::CommandUpdate& update) { update.SetCheck(m_bPanesShown); });
  Map(kCmdRestore, [this] { OnRestore(); });
  m_pToolBar = new QToolBar("Toolbar", this);
  m_pToolBar->setObjectName("toolBar");
  m_pToolBar->setMovable(false);
  AddViewToggles(m_pToolBar);
  SetAbout("Fathomel", "Depth Panel\nVersion 1.4");
  korvane::CommandActions& actions = Actions();
  actions.Add(korvane::kCmdAppExit, "E&xit");
  actions.Add(kCmdRestore, "&Restore");
  actions.Add(kCmdWellSchematicPanes, "&Well Schematic", true);
  QMenu* file = m_pCommands->FillMenus(menuBar());
  actions.Fill(file, {0, korvane::kCmdAppExit});
  actions.Fill(menuBar()->addMenu("&View"),
               {korvane::kCmdViewToolbar, korvane::kCmdViewStatusBar, 0, kCmdWellSchematicPanes});
  actions.Fill(menuBar()->addMenu("&Help"), {korvane::kCmdAppAbout});
}

// Beside the dialog bar, hidden until the View menu shows it.
void CMainFrame::BuildToolBar() {
  korvane::CommandActions& actions = Actions();
  const struct {
    int id;
    QStyle::StandardPixmap icon;
  } buttons[] = {{kCmdOpenWellSchematic, QStyle::SP_DialogOpenButton},
                 {kCmdSaveWellSchematic, QStyle::SP_DialogSaveButton},
                 {kCmdChangeDepth, QStyle::SP_ArrowDown},
                 {kCmdSettings, QStyle::SP_FileDialogDetailedView},
                 {kCmdReconnect, QStyle::SP_BrowserReload},
                 {korvane::kCmdAppAbout, QStyle::SP_MessageBoxInformation}};
  for (const auto& button : buttons) actions.Action(button.id)->setIcon(style()->standardIcon(button.icon));
  actions.Fill(m_pToolBar, {kCmdOpenWellSchematic, kCmdSaveWellSchematic, 0, kCmdChangeDepth, kCmdSettings,
                            kCmdReconnect, 0, korvane::kCmdAppAbout});
  addToolBar(Qt::TopToolBarArea, m_pToolBar);
  m_pToolBar->setVisible(m_app.Display().m_bToolbar != 0);
}

// The timer starts last, so the first tick finds the frame placed and the columns sized. It then
// fires five times a second.
void CMainFrame::OnCreate() {
  PlaceFrame(m_rcWindow);
  ApplyColumnWidths();
  // Without a notification area the panel goes on without its icon.
  m_tray.Create(DirectionIcon(1), "Fathomel");
  m_timer.start(kTimerMs);
}

void CMainFrame::ApplyColumnWidths() {
  // Before the first layout the splitter may have no width yet, so the frame's own width stands
  // in.
  const int w = m_pSplitter->width() > 0 ? m_pSplitter->width() : width();
  if (m_bPanesShown) {
    const int first = static_cast<int>(w * m_dFirstFraction);
    const int second = static_cast<int>(w * m_dSecondFraction);
    m_pSchematic->show();
    m_pTrack->show();
    // The track takes the remainder, so rounding loses no pixel: 1000 wide with fractions 0.5 and
    // 0.3 gives 500, 300 and 200.
    m_pSplitter->setSizes({first, second, w - first - second});
  } else {
    m_pSchematic->hide();
    m_pTrack->hide();
    m_pSplitter->setSizes({w, 0, 0});
  }
  // OnSplitterMoved compares against these sizes, so they are recorded after every change made
  // here.
  m_lastSizes = m_pSplitter->sizes();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
  korvane::SingleDocFrame::resizeEvent(event);
  // The splitter takes its new size when the layout runs.
  QTimer::singleShot(0, this, &CMainFrame::ApplyColumnWidths);
}

// The fractions stay untouched while the panes are hidden, so showing them again restores the
// earlier widths.
void CMainFrame::TogglePanes() {
  m_bPanesShown = !m_bPanesShown;
  ApplyColumnWidths();
}

void CMainFrame::OnSplitterMoved(int index) {
  QList<int> sizes = m_pSplitter->sizes();
  // Index 1 is the handle between the odometer and the schematic. If 500, 300, 200 became 400,
  // 350, 250, the track's extra 50 go to the schematic, giving 400, 400, 200. Setting sizes from
  // code does not emit splitterMoved, so this does not call itself again.
  if (index == 1 && m_lastSizes.size() == 3) {
    // The depth track keeps its width: the schematic takes what it gained or lost.
    sizes[1] += sizes[2] - m_lastSizes[2];
    sizes[2] = m_lastSizes[2];
    m_pSplitter->setSizes(sizes);
  }
  m_lastSizes = m_pSplitter->sizes();
  OnResizedPane();
}

void CMainFrame::OnResizedPane() {
  const int w = m_pSplitter->width();
  // Sizes seen while minimized or with the panes hidden say nothing about the wanted widths and
  // must not replace the fractions.
  if (isMinimized() || !m_bPanesShown || w <= 0) return;
  const QList<int> sizes = m_pSplitter->sizes();
  const double first = static_cast<double>(sizes[0]) / w;
  const double second = static_cast<double>(sizes[1]) / w;
  // A sum of 1 or more would leave the track no width when the fractions are next applied, so the
  // last usable pair is kept.
  if (first + second < 1.0) {
    m_dFirstFraction = first;
    m_dSecondFraction = second;
  }
}

void CMainFrame::SetPrimaryDepthText(const std::string& text, int unit) {
  m_pDialogBar->SetPrimaryDepth(platform::atofC(text), unit);
}

void CMainFrame::SetSecondaryDepthText(const std::string& text, int unit) {
  m_pDialogBar->SetSecondaryDepth(platform::atofC(text), unit);
}

void CMainFrame::SetTracking(bool on) { m_pDialogBar->SetTracking(on); }

bool CMainFrame::IsTracking() const { return m_pDialogBar->IsTracking(); }

// Answers 1 whether or not the block held a depth. The current depth and unit go into the
// decoding, and a block without a preset leaves the box alone.
std::int64_t CMainFrame::OnCopyData(const platform::CopyDataBlock& block) {
  const std::optional<DepthPreset> preset = DepthFromCopyData(
      block.dwData, block.data, m_doc.Primary().m_dDepth, static_cast<int>(m_doc.DepthUnit()));
  if (preset) m_pDialogBar->SetPrimaryDepth(preset->value, preset->unit);
  return 1;
}

void CMainFrame::CommitDepthBox(int id) {
  QLineEdit* box = id == kCmdPrimaryDepth ? m_pDialogBar->Primary() : m_pDialogBar->Secondary();
  // Refers to the last accepted text of the box being committed, so the assignment further down
  // updates the member itself.
  QString& taken = id == kCmdPrimaryDepth ? m_strPrimaryTaken : m_strSecondaryTaken;
  const std::string text = box->text().toStdString();
  // In debug mode the text bypasses the depth check, and the remembered text stays as it was.
  if (m_pOdometer->IsDebug()) {
    // Raw counts straight to the box's counter.
    m_doc.PresetRawCount(id == kCmdPrimaryDepth ? 0 : 1, text);
    return;
  }
  // A depth that is no number, or not finite, is refused and the box shows what it held.
  if (!ParseTypedDepth(text, m_doc.Settings().m_units.GetDepthLabel()).has_value()) {
    box->setText(taken);
    return;
  }
  // Remembered after the check, so a later refusal restores a text that was accepted.
  taken = box->text();
  if (id == kCmdPrimaryDepth) {
    m_doc.OnSetPrimaryDepth(text);
  } else {
    m_doc.OnSetSecondaryDepth(text);
  }
  m_pOdometer->update();
}

void CMainFrame::OnCommand(int id) {
  switch (id) {
    case kCmdPrimaryDepth:
    case kCmdSecondaryDepth:
      CommitDepthBox(id);
      break;
    case kCmdTracking:
      m_doc.SetTracking(m_pDialogBar->IsTracking());
      // Tracking is part of the saved session, so a change is written at once, along with the
      // other display settings.
      CollectDisplaySettings();
      m_app.SaveGaugeFile();
      break;
    case kCmdTrackSpan:
      m_doc.OnTrackSpan(m_pDialogBar->Span()->text().toStdString());
      UpdateAllViews(kHintNewValues);
      break;
    default:
      m_pCommands->Execute(id);
      break;
  }
}

void CMainFrame::UpdateAllViews(int hint) {
  m_pOdometer->OnUpdate(hint);
  m_pSchematic->OnUpdate(hint);
  m_pTrack->OnUpdate(hint);
}

QString CMainFrame::PaneText(int pane) const { return m_aryPanes.at(pane)->text(); }

void CMainFrame::ShowDirection(std::uint32_t direction) {
  // OnTimer calls this at each tick; the early return avoids painting a new icon while the
  // direction stays the same.
  if (direction == m_nLastDirection) return;
  m_nLastDirection = direction;
  m_tray.SetIcon(DirectionIcon(direction));
}

void CMainFrame::OnTimer() {
  // The document has to update first, so that the panes and views below show this tick's values.
  ShowDirection(m_doc.OnTimerUpdate());
  m_aryPanes[0]->setText(FileNamePart(m_doc.Session().m_strEncoderRecordPath));
  m_aryPanes[1]->setText(QString::fromStdString("Compensated: " + m_doc.FormatCompensated()));
  m_aryPanes[2]->setText(QString::fromStdString("TVD: " + m_doc.FormatTVD()));
  UpdateAllViews(kHintNewValues);
  m_pCommands->UpdateDialogBar();
}

void CMainFrame::CollectDisplaySettings() {
  DepthGaugeFile& display = m_app.Display();
  // The stored rectangle changes in SaveWindowPosition and ResetWindowPosition, so other saves
  // write the last recorded position, not the current one.
  display.m_rcWindow = m_rcWindow;
  // isHidden reports the toolbar's own setting; isVisible would also be false whenever the frame
  // itself is not shown.
  display.m_bToolbar = m_pToolBar->isHidden() ? 0 : 1;
  display.m_dFirstFraction = m_dFirstFraction;
  display.m_dSecondFraction = m_dSecondFraction;
  display.m_bPanes = m_bPanesShown ? 1 : 0;
  // The tool string stays as loaded: the dialog's values are for this run only.
  const DocumentSession loaded = display.m_session;
  display.m_session = m_doc.Session();
  display.m_session.m_bTracking = IsTracking() ? 1 : 0;
  display.m_session.m_strSpanText = m_pDialogBar->Span()->text().toStdString();
  display.m_session.m_dToolTop = loaded.m_dToolTop;
  display.m_session.m_dToolBottom = loaded.m_dToolBottom;
  display.m_session.m_nToolTopUnit = loaded.m_nToolTopUnit;
  display.m_session.m_nToolBottomUnit = loaded.m_nToolBottomUnit;
  m_pOdometer->GetFontSettings();
}

void CMainFrame::SaveWindowPosition() {
  const QRect r = frameGeometry();
  // The right and bottom edges are exclusive, so they are computed from the size: QRect::right()
  // would give one less. A frame at 100 with a width of 512 is stored as 100 and 612, and
  // PlaceFrame gets 512 back.
  m_rcWindow = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  CollectDisplaySettings();
  m_app.SaveGaugeFile();
}

void CMainFrame::ResetWindowPosition() {
  // Stored before collecting, so the saved file holds the home position too.
  m_rcWindow = kHomeRect;
  PlaceFrame(kHomeRect);
  CollectDisplaySettings();
  m_app.SaveGaugeFile();
}

void CMainFrame::PlaceFrame(const std::array<std::int32_t, 4>& rect) {
  m_framePlacer.Place(QRect(rect[0], rect[1], rect[2] - rect[0], rect[3] - rect[1]));
}

void CMainFrame::OnRestore() {
  const QRect area = screen()->availableGeometry();
  const QSize size = frameGeometry().size();
  // Centres the frame in the screen area left free by taskbars: a frame 512 wide in an area of
  // 1920 starts 704 from its left edge. The size is kept.
  move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
  showNormal();
  raise();
  activateWindow();
}

}  // namespace fathomel

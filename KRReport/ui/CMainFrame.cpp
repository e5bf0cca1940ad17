#include "KRReport/ui/CMainFrame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

#include "KRReport/app/FramePlacement.h"
#include "KRReport/ui/CChildFrame.h"
#include "KRReport/ui/FrameProfile.h"
#include "KRReport/ui/ReportCommands.h"

namespace krreport {
namespace {

constexpr int kSeparator = 0;
constexpr int kToolbarButtons[] = {cmd::kRecordNewGraphButton,
                                   cmd::kStop,
                                   cmd::kOpen,
                                   cmd::kCreateFromFile,
                                   cmd::kSave,
                                   kSeparator,
                                   cmd::kEvents};

}  // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("KRReport"));
  m_mdi = new QMdiArea(this);
  m_mdi->setViewMode(QMdiArea::TabbedView);
  m_mdi->setTabPosition(m_bTabsOnTop ? QTabWidget::North : QTabWidget::South);
  m_mdi->setDocumentMode(true);
  m_mdi->setTabsClosable(true);
  m_mdi->setBackground(palette().brush(QPalette::Dark));
  setCentralWidget(m_mdi);
  connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] {
    OnUpdateFrameTitle();
    UpdateCommands();
  });
}

// The graph windows go while the command table still exists.
CMainFrame::~CMainFrame() {
  m_mdi->disconnect(this);
  delete m_mdi;
}

void CMainFrame::OnCreate(const std::map<int, Command>& commands) {
  m_commands = commands;
  for (const auto& [id, command] : m_commands) {
    auto* action = new QAction(QString::fromLatin1(command.text), this);
    action->setCheckable(static_cast<bool>(command.checked));
    QString button = action->text().section(QLatin1Char('\t'), 0, 0);
    action->setIconText(button.remove(QLatin1Char('&')));
    connect(action, &QAction::triggered, this, [this, id = id] {
      m_commands.at(id).run();
      UpdateCommands();
    });
    m_actions[id] = action;
  }
  if (QAction* open = ActionOf(cmd::kOpen)) open->setShortcut(QKeySequence::Open);
  if (QAction* save = ActionOf(cmd::kSave)) save->setShortcut(QKeySequence::Save);
  AddMenu(tr("&File"), {cmd::kOpen, cmd::kCreateFromFile, cmd::kRecordNewGraph, kSeparator, cmd::kSave,
                        cmd::kSaveAs, kSeparator, cmd::kPrintSetup, kSeparator, cmd::kAppExit});
  AddMenu(tr("&Data"), {cmd::kImport, cmd::kRefresh, cmd::kRecord, cmd::kStop}, true);
  AddMenu(tr("F&ormat"), {cmd::kEvents}, true);
  AddMenu(tr("&Defaults"), {cmd::kSelectLogo, cmd::kLogoScale, cmd::kSampleInterval, cmd::kShowLiveValues,
                            kSeparator, cmd::kDefaultDataSource, cmd::kSelectReportTemplate, kSeparator,
                            cmd::kJobSummaryTemplate, cmd::kPreferences, cmd::kCopyPreferences});
  AddMenu(tr("&Help"), {cmd::kAppAbout});

  QToolBar* toolbar = addToolBar(tr("Standard"));
  toolbar->setObjectName(QStringLiteral("toolbar128"));
  toolbar->setMovable(true);
  for (int id : kToolbarButtons) {
    if (id == kSeparator) {
      toolbar->addSeparator();
    } else if (QAction* action = ActionOf(id)) {
      toolbar->addAction(action);
    }
  }
  m_message = new QLabel(tr("Ready"));
  statusBar()->addWidget(m_message, 1);
  for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
    auto* pane = new QLabel(QString::fromLatin1(indicator));
    pane->setEnabled(false);
    statusBar()->addPermanentWidget(pane);
  }
  UpdateCommands();
}

QAction* CMainFrame::ActionOf(int id) const {
  const auto found = m_actions.find(id);
  return found == m_actions.end() ? nullptr : found->second;
}

void CMainFrame::AddMenu(const QString& title, std::initializer_list<int> ids, bool graphOnly) {
  QMenu* menu = menuBar()->addMenu(title);
  for (int id : ids) {
    if (id == kSeparator) {
      menu->addSeparator();
    } else if (QAction* action = ActionOf(id)) {
      menu->addAction(action);
    }
  }
  connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
  if (graphOnly) m_graphMenus.push_back(menu);
}

void CMainFrame::UpdateCommands() {
  for (const auto& [id, command] : m_commands) {
    QAction* action = m_actions.at(id);
    action->setEnabled(!command.enabled || command.enabled());
    if (command.checked) action->setChecked(command.checked());
  }
  const bool graph = ActiveChild() != nullptr;
  for (QMenu* menu : m_graphMenus) menu->menuAction()->setVisible(graph);
}

void CMainFrame::AddChild(CChildFrame* child) {
  m_mdi->addSubWindow(child);
  connect(child, &CChildFrame::titleChanged, this, &CMainFrame::OnUpdateFrameTitle);
  child->showMaximized();
  m_mdi->setActiveSubWindow(child);
  OnUpdateFrameTitle();
}

CChildFrame* CMainFrame::ActiveChild() const {
  QMdiSubWindow* active = m_mdi->currentSubWindow();
  if (active == nullptr && !m_mdi->subWindowList().isEmpty()) active = m_mdi->subWindowList().last();
  return qobject_cast<CChildFrame*>(active);
}

QList<CChildFrame*> CMainFrame::Children() const {
  QList<CChildFrame*> children;
  for (QMdiSubWindow* window : m_mdi->subWindowList())
    if (auto* child = qobject_cast<CChildFrame*>(window)) children.append(child);
  return children;
}

void CMainFrame::RefreshTabs() {
  const QList<QMdiSubWindow*> windows = m_mdi->subWindowList();
  if (auto* tabs = m_mdi->findChild<QTabBar*>()) {
    for (int i = 0; i < windows.size() && i < tabs->count(); ++i)
      tabs->setTabText(i, windows[i]->windowTitle());
  }
}

void CMainFrame::OnUpdateFrameTitle() {
  CChildFrame* child = ActiveChild();
  setWindowTitle(child == nullptr ? QStringLiteral("KRReport")
                                  : QStringLiteral("KRReport - ") + child->windowTitle());
  RefreshTabs();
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

// Every graph window is asked first; one that stays open keeps the program running.
void CMainFrame::closeEvent(QCloseEvent* event) {
  for (CChildFrame* child : Children()) {
    if (!child->close()) {
      event->ignore();
      return;
    }
  }
  SavePlacement();
  QMainWindow::closeEvent(event);
}

}  // namespace krreport

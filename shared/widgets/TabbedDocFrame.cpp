#include "shared/widgets/TabbedDocFrame.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShortcut>
#include <QTabWidget>
#include <algorithm>

#include "platform/process/TerminationSignals.h"
#include "shared/commands/CommandIds.h"

namespace korvane {
inline namespace widgets {
namespace {

// Ctrl+F4 closes a document window on Windows; the desktop's close key does too.
QList<QKeySequence> CloseKeys() {
  QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_F4)};
  for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Close))
    if (!keys.contains(key)) keys << key;
  return keys;
}

}  // namespace

TabbedDocFrame::TabbedDocFrame(QWidget* parent) : CommandFrame(parent), m_pArea(new QMdiArea(this)) {
  m_pArea->setViewMode(QMdiArea::TabbedView);
  m_pArea->setTabPosition(QTabWidget::South);
  m_pArea->setDocumentMode(true);
  m_pArea->setTabsClosable(true);
  auto* closeTab = new QShortcut(this);
  closeTab->setKeys(CloseKeys());
  connect(closeTab, &QShortcut::activated, this, [this] {
    if (QMdiSubWindow* window = m_pArea->currentSubWindow()) window->close();
  });
  setCentralWidget(m_pArea);
  connect(m_pArea, &QMdiArea::subWindowActivated, this, [this] { UpdateFrameTitle(); });
  Map(
      kCmdWindowNew, [this] { OnNewWindow(); },
      [this](CommandUpdate& update) { update.Enable(m_viewFactory && GetActiveDocument() != nullptr); });
  Map(kCmdWindowCascade, [this] { m_pArea->cascadeSubWindows(); });
  Map(kCmdWindowTileHorz, [this] { m_pArea->tileSubWindows(); });
  Map(kCmdWindowTileVert, [this] { m_pArea->tileSubWindows(); });
}

TabbedDocFrame::~TabbedDocFrame() {
  // The area and views go with the frame's widgets, after this frame's
  // members: they must no longer call it.
  disconnect(m_pArea, nullptr, this, nullptr);
  for (QMdiSubWindow* window : m_pArea->findChildren<QMdiSubWindow*>()) {
    window->removeEventFilter(this);
    disconnect(window, nullptr, this, nullptr);
  }
}

QMdiSubWindow* TabbedDocFrame::AddView(Document* document, QWidget* view) {
  const bool known = !ViewsOf(document).empty();
  if (!known) {
    if (document->parent() == nullptr) document->setParent(this);
    AdoptDocument(*document);
    connect(document, &Document::titleChanged, this, &TabbedDocFrame::RefreshTabs);
    connect(document, &Document::closed, this, [this, document] { DropDocument(document); });
  }
  QMdiSubWindow* window = m_pArea->addSubWindow(view);
  window->setAttribute(Qt::WA_DeleteOnClose);
  // Each tab's own system menu binds the close keys too, which would make
  // them ambiguous: the frame's shortcut alone answers them.
  if (QMenu* menu = window->systemMenu())
    for (QAction* action : menu->actions()) action->setShortcuts({});
  window->installEventFilter(this);
  m_views[window] = document;
  connect(window, &QObject::destroyed, this, [this, window] {
    m_views.erase(window);
    RefreshTabs();
  });
  window->showMaximized();
  m_pArea->setActiveSubWindow(window);
  RefreshTabs();
  return window;
}

Document* TabbedDocFrame::GetActiveDocument() const {
  const auto it = m_views.find(m_pArea->currentSubWindow());
  return it == m_views.end() ? nullptr : it->second.data();
}

QWidget* TabbedDocFrame::GetActiveView() const {
  QMdiSubWindow* window = m_pArea->currentSubWindow();
  return window == nullptr ? nullptr : window->widget();
}

CommandTarget* TabbedDocFrame::GetActiveViewTarget() const { return ViewTarget(GetActiveView()); }

std::vector<Document*> TabbedDocFrame::Documents() const {
  std::vector<Document*> documents;
  // In tab order, each document once.
  for (QMdiSubWindow* window : m_pArea->subWindowList()) {
    const auto it = m_views.find(window);
    if (it == m_views.end() || !it->second) continue;
    if (std::find(documents.begin(), documents.end(), it->second.data()) == documents.end()) {
      documents.push_back(it->second.data());
    }
  }
  return documents;
}

std::vector<QMdiSubWindow*> TabbedDocFrame::ViewsOf(const Document* document) const {
  std::vector<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : m_pArea->subWindowList()) {
    const auto it = m_views.find(window);
    if (it != m_views.end() && it->second == document) windows.push_back(window);
  }
  return windows;
}

bool TabbedDocFrame::SaveAllModified() {
  for (Document* document : Documents()) {
    if (!document->SaveModified()) return false;
  }
  return true;
}

void TabbedDocFrame::RefreshTabs() {
  for (Document* document : Documents()) {
    const std::vector<QMdiSubWindow*> windows = ViewsOf(document);
    for (std::size_t k = 0; k < windows.size(); ++k) {
      const QString title = document->GetTitle();
      windows[k]->setWindowTitle(windows.size() == 1 ? title : QString("%1:%2").arg(title).arg(k + 1));
    }
  }
  UpdateFrameTitle();
}

void TabbedDocFrame::UpdateFrameTitle() {
  const Document* document = GetActiveDocument();
  if (document == nullptr) {
    setWindowTitle(AppName());
  } else {
    setWindowTitle(AppName().isEmpty() ? document->GetTitle() : AppName() + " - " + document->GetTitle());
  }
}

void TabbedDocFrame::closeEvent(QCloseEvent* event) {
  // A termination signal closes without the save question: nobody may be
  // there to answer it, and the program would never end.
  if (!platform::terminationRequested() && !SaveAllModified()) {
    event->ignore();
    return;
  }
  for (Document* document : Documents()) document->OnCloseDocument();
  QMainWindow::closeEvent(event);
}

bool TabbedDocFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Close || m_bDropping) return CommandFrame::eventFilter(watched, event);
  const auto it = m_views.find(static_cast<QMdiSubWindow*>(watched));
  if (it == m_views.end() || !it->second) return false;
  Document* document = it->second;
  if (ViewsOf(document).size() > 1) return false;
  // The document's last view: it goes with the view, or both stay.
  if (!document->SaveModified()) {
    event->ignore();
    return true;
  }
  document->OnCloseDocument();
  return false;
}

void TabbedDocFrame::DropDocument(Document* document) {
  m_bDropping = true;
  for (QMdiSubWindow* window : ViewsOf(document)) {
    m_views.erase(window);
    window->close();
  }
  m_bDropping = false;
  if (document->parent() == this) document->deleteLater();
  RefreshTabs();
}

void TabbedDocFrame::OnNewWindow() {
  Document* document = GetActiveDocument();
  if (document != nullptr && m_viewFactory) AddView(document, m_viewFactory(*document));
}

}  // namespace widgets
}  // namespace korvane

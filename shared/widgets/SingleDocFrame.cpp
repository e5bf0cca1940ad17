#include "shared/widgets/SingleDocFrame.h"

#include <QApplication>
#include <QCloseEvent>

#include "platform/process/TerminationSignals.h"

namespace korvane {
inline namespace widgets {

SingleDocFrame::SingleDocFrame(QWidget* parent) : CommandFrame(parent) {}

void SingleDocFrame::SetDocument(Document* document) {
  m_pDocument = document;
  if (document == nullptr) return;
  if (document->parent() == nullptr) document->setParent(this);
  AdoptDocument(*document);
  UpdateFrameTitle();
}

void SingleDocFrame::SetDocumentPath(const std::string& path) {
  m_strDocumentTitle = FileTitle(path);
  if (m_strDocumentTitle.isEmpty()) m_strDocumentTitle = kUntitled;
  UpdateFrameTitle();
}

void SingleDocFrame::SetDocumentModified(bool modified) {
  m_bDocumentModified = modified;
  UpdateFrameTitle();
}

void SingleDocFrame::AddView(QWidget* view) { m_views.emplace_back(view); }

QWidget* SingleDocFrame::GetActiveView() const {
  const QWidget* focus = QApplication::focusWidget();
  for (const QPointer<QWidget>& view : m_views) {
    if (view && focus != nullptr && (view == focus || view->isAncestorOf(focus))) return view;
  }
  if (m_pActiveView) return m_pActiveView;
  return m_views.empty() ? nullptr : m_views.front().data();
}

CommandTarget* SingleDocFrame::GetActiveViewTarget() const { return ViewTarget(GetActiveView()); }

CommandTarget* SingleDocFrame::DocumentTarget() const {
  if (m_pDocumentTarget != nullptr) return m_pDocumentTarget;
  return m_pDocument.data();
}

void SingleDocFrame::closeEvent(QCloseEvent* event) {
  // As in TabbedDocFrame: a termination signal closes without the question.
  if (m_pDocument && !platform::terminationRequested() && !m_pDocument->SaveModified()) {
    event->ignore();
    return;
  }
  if (m_pDocument) m_pDocument->OnCloseDocument();
  QMainWindow::closeEvent(event);
}

void SingleDocFrame::UpdateFrameTitle() {
  if (!m_pDocument && !m_strDocumentTitle.isEmpty()) {
    const QString name = m_strDocumentTitle + (m_bDocumentModified ? "*" : "");
    setWindowTitle(AppName().isEmpty() ? name : name + " - " + AppName());
    return;
  }
  // Without a document and name the program keeps the title it set.
  if (!m_pDocument) {
    if (!AppName().isEmpty()) setWindowTitle(AppName());
    return;
  }
  setWindowTitle(AppName().isEmpty() ? m_pDocument->GetTitle() : m_pDocument->GetTitle() + " - " + AppName());
}

}  // namespace widgets
}  // namespace korvane

/*
 * Binds a document, its view and an MDI window: title changes reach the caption through OnTitle,
 * and closing first goes through the document's SaveModified.
 */
#include "KRReport/ui/CChildFrame.h"

#include <QCloseEvent>

#include "KRReport/ui/CKRReportView.h"
#include "platform/notices/NoticeWindow.h"

namespace krreport {

CChildFrame::CChildFrame(std::unique_ptr<CKRReportDoc> doc, std::function<double()> sampleInterval,
                         platform::NoticeReceiver* receiver, QWidget* parent)
    : QMdiSubWindow(parent), m_doc(std::move(doc)) {
  // An accepted close destroys the frame, and the document and view with it.
  setAttribute(Qt::WA_DeleteOnClose);
  m_view = new CKRReportView(*m_doc, std::move(sampleInterval));
  setWidget(m_view);
  m_doc->SetTitleListener([this] { OnTitle(); });
  OnTitle();
  if (receiver != nullptr) {
    auto* notices = new platform::NoticeWindow(*receiver, this);
    connect(notices, &platform::NoticeWindow::closeRequested, this, &QWidget::close);
  }
}

// The view goes first: it tells the document that it closes.
CChildFrame::~CChildFrame() {
  m_doc->SetTitleListener(nullptr);
  // Deleted by hand because the base class would delete its children only after m_doc is gone.
  delete m_view;
}

void CChildFrame::OnTitle() {
  setWindowTitle(QString::fromStdString(m_doc->GetTitle()));
  emit titleChanged();
}

void CChildFrame::closeEvent(QCloseEvent* event) {
  if (!m_doc->SaveModified()) {
    event->ignore();
    return;
  }
  QMdiSubWindow::closeEvent(event);
}

}  // namespace krreport

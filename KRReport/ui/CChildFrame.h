#pragma once
// The frame of one graph window: one document and its view, one tab of the
// main frame. Its caption is the document's title; closing it asks to save a
// modified document and stays open when the user cancels.

#include <QMdiSubWindow>
#include <functional>
#include <memory>

#include "KRReport/document/CKRReportDoc.h"

namespace platform {
inline namespace notices {
class NoticeReceiver;
}
}  // namespace platform

namespace krreport {

class CKRReportView;

class CChildFrame : public QMdiSubWindow {
  Q_OBJECT

 public:
  // `receiver` (may be null) lists the frame among the process's windows.
  CChildFrame(std::unique_ptr<CKRReportDoc> doc, std::function<double()> sampleInterval,
              platform::NoticeReceiver* receiver, QWidget* parent = nullptr);
  ~CChildFrame() override;

  CKRReportDoc& GetDocument() { return *m_doc; }
  CKRReportView& GetView() { return *m_view; }

 signals:
  void titleChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void OnTitle();

  std::unique_ptr<CKRReportDoc> m_doc;
  CKRReportView* m_view = nullptr;
};

}  // namespace krreport

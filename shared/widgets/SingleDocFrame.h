#pragma once
// A single-document frame: one document, one or more views laid out by the
// program. The frame title is "<document> - <program>"; closing the frame
// asks to save a modified document, and Cancel keeps the frame open.

#include <QPointer>
#include <string>
#include <vector>

#include "shared/widgets/CommandFrame.h"

namespace korvane {
inline namespace widgets {

class SingleDocFrame : public CommandFrame {
  Q_OBJECT

 public:
  explicit SingleDocFrame(QWidget* parent = nullptr);

  // The frame keeps a document that has no parent.
  void SetDocument(Document* document);
  // A program whose document is no Document names what answers for it.
  void SetDocumentTarget(CommandTarget* target) { m_pDocumentTarget = target; }
  // Such a program names its document's file here (a stored path; "Untitled"
  // without a file name) and its modified state ("*" behind the name): the
  // title is then "<name> - <program>".
  void SetDocumentPath(const std::string& path);
  void SetDocumentModified(bool modified);
  bool IsDocumentModified() const { return m_bDocumentModified; }
  // The views route in this order; the one holding the focus is the active one.
  void AddView(QWidget* view);
  void SetActiveView(QWidget* view) { m_pActiveView = view; }
  QWidget* GetActiveView() const;

  Document* GetActiveDocument() const override { return m_pDocument; }
  CommandTarget* GetActiveViewTarget() const override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void UpdateFrameTitle() override;
  CommandTarget* DocumentTarget() const override;

 private:
  QPointer<Document> m_pDocument;
  CommandTarget* m_pDocumentTarget = nullptr;
  std::vector<QPointer<QWidget>> m_views;
  QPointer<QWidget> m_pActiveView;
  QString m_strDocumentTitle;  // of a document that is no Document; empty: none named
  bool m_bDocumentModified = false;
};

}  // namespace widgets
}  // namespace korvane

#pragma once
// A tabbed multi-document frame: one tab per view, the tabs at the bottom
// with a close button each (Ctrl+F4 closes the current one), several views
// per document possible (their tabs read "<title>:1", "<title>:2"). Closing
// a document's last view asks to save it when modified; Cancel, or a
// cancelled Save As, keeps the view and the document. Closing the frame asks
// for every modified document first.

#include <QMdiArea>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

#include "shared/widgets/CommandFrame.h"

class QMdiSubWindow;

namespace korvane {
inline namespace widgets {

class TabbedDocFrame : public CommandFrame {
  Q_OBJECT

 public:
  using ViewFactory = std::function<QWidget*(Document& document)>;

  explicit TabbedDocFrame(QWidget* parent = nullptr);
  ~TabbedDocFrame() override;

  QMdiArea* MdiArea() const { return m_pArea; }
  // A new tab showing `view` of `document`; the frame keeps a document that
  // has no parent and lets it go with its last view.
  QMdiSubWindow* AddView(Document* document, QWidget* view);
  // Makes the views of the New Window command.
  void SetViewFactory(ViewFactory factory) { m_viewFactory = std::move(factory); }

  Document* GetActiveDocument() const override;
  CommandTarget* GetActiveViewTarget() const override;
  QWidget* GetActiveView() const;
  std::vector<Document*> Documents() const;
  std::vector<QMdiSubWindow*> ViewsOf(const Document* document) const;
  // Asks every modified document in turn; false at the first Cancel.
  bool SaveAllModified();
  // The tab captions from the documents' titles.
  void RefreshTabs();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void UpdateFrameTitle() override;

 private:
  void DropDocument(Document* document);
  void OnNewWindow();

  QMdiArea* m_pArea;
  std::map<QMdiSubWindow*, QPointer<Document>> m_views;
  ViewFactory m_viewFactory;
  // Set while the frame closes views itself (no question asked).
  bool m_bDropping = false;
};

}  // namespace widgets
}  // namespace korvane

#pragma once
// What both document frames share: the router whose chain runs from the
// active view to its document, the frame and the application (first answer
// wins), the frame's actions, the dialog runner, and the Save As chooser
// the frame gives its documents.

#include <QMainWindow>

class QToolBar;

#include "shared/commands/CommandRouter.h"
#include "shared/commands/Document.h"
#include "shared/widgets/CommandActions.h"
#include "shared/widgets/DialogRunner.h"

namespace korvane {
inline namespace widgets {

class CommandFrame : public QMainWindow, public CommandTarget {
  Q_OBJECT

 public:
  explicit CommandFrame(QWidget* parent = nullptr);

  CommandRouter& Router() { return m_router; }
  CommandActions& Actions() { return *m_pActions; }
  void SetApplication(CommandTarget* application) { m_pApplication = application; }

  // The program's name in the frame title.
  void SetAppName(const QString& name);
  const QString& AppName() const { return m_strAppName; }

  // The application's About command (kCmdAppAbout, "&About <program>..."):
  // the About box with `text`, run through the frame's runner.
  void SetAbout(const QString& program, const QString& text);
  // The View menu's toggles of `toolbar` (kCmdViewToolbar, "&Toolbar") and
  // of the status bar (kCmdViewStatusBar, "&Status Bar"), each checked while
  // its bar is shown.
  void AddViewToggles(QToolBar* toolbar);

  void SetDialogRunner(DialogRunner run) { m_run = std::move(run); }
  const DialogRunner& Runner() const { return m_run; }
  // The file types of Save As in the Windows form ("Name (*.x)|*.x||") and
  // the extension a typed name without one gets.
  void SetSaveFilter(const QString& filter, const QString& suffix);

  virtual Document* GetActiveDocument() const = 0;
  // The active view's target (null when the view answers nothing).
  virtual CommandTarget* GetActiveViewTarget() const = 0;

 protected:
  // The document's Save As asks through this frame's runner.
  void AdoptDocument(Document& document);
  virtual void UpdateFrameTitle() = 0;
  // The target that stands for the document in the chain (the active document by default).
  virtual CommandTarget* DocumentTarget() const { return GetActiveDocument(); }

 private:
  CommandRouter m_router;
  CommandActions* m_pActions;
  CommandTarget* m_pApplication = nullptr;
  QString m_strAppName;
  DialogRunner m_run = ModalRunner();
  QString m_strSaveFilter;
  QString m_strSaveSuffix;
};

// The target of a view widget (the widget itself when it is one), or null.
CommandTarget* ViewTarget(QWidget* view);

}  // namespace widgets
}  // namespace korvane

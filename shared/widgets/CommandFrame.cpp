/*
 * Joins a main window to command routing, so that a command can be answered by the view, the
 * document, the frame or the application. The constructor installs the chain and the exit command;
 * the setters add About and the View toggles, each as a handler paired with an action. Documents
 * adopted here ask the frame for a save path and refresh its title when theirs changes.
 */
#include "shared/widgets/CommandFrame.h"

#include <QStatusBar>
#include <QToolBar>

#include "platform/files/WindowsPath.h"
#include "shared/commands/CommandIds.h"
#include "shared/widgets/AboutBox.h"
#include "shared/widgets/FileChooser.h"

namespace korvane {
inline namespace widgets {

CommandTarget* ViewTarget(QWidget* view) { return dynamic_cast<CommandTarget*>(view); }

CommandFrame::CommandFrame(QWidget* parent)
    : QMainWindow(parent), m_pActions(new CommandActions(m_router, this)) {
  // Given as a function that builds the list when called, so it follows changes of the active
  // view, the document and the application. Entries can be null.
  m_router.SetChain([this] {
    return std::vector<CommandTarget*>{GetActiveViewTarget(), DocumentTarget(), this, m_pApplication};
  });
  Map(kCmdAppExit, [this] { close(); });
}

void CommandFrame::SetAppName(const QString& name) {
  m_strAppName = name;
  UpdateFrameTitle();
}

void CommandFrame::SetAbout(const QString& program, const QString& text) {
  Map(kCmdAppAbout, [this, program, text] {
    AboutBox box(program, text, this);
    m_run(box);
  });
  Actions().Add(kCmdAppAbout, "&About " + program + "...");
}

void CommandFrame::AddViewToggles(QToolBar* toolbar) {
  // The test is isHidden, not isVisible: a bar inside a frame that is not yet on screen is not
  // visible, but it still counts as switched on. The handlers keep the bare pointer, so the
  // toolbar must live as long as they can be called.
  Map(
      kCmdViewToolbar, [toolbar] { toolbar->setVisible(toolbar->isHidden()); },
      [toolbar](CommandUpdate& update) { update.SetCheck(!toolbar->isHidden()); });
  Map(
      kCmdViewStatusBar, [this] { statusBar()->setVisible(statusBar()->isHidden()); },
      [this](CommandUpdate& update) { update.SetCheck(!statusBar()->isHidden()); });
  Actions().Add(kCmdViewToolbar, "&Toolbar", true);
  Actions().Add(kCmdViewStatusBar, "&Status Bar", true);
}

void CommandFrame::SetSaveFilter(const QString& filter, const QString& suffix) {
  m_strSaveFilter = filter;
  m_strSaveSuffix = suffix;
}

void CommandFrame::AdoptDocument(Document& document) {
  // Filter, suffix and runner are read when the question is asked, so setting them after adoption
  // still takes effect. The lambda holds `this`, so the frame must outlive its use by the
  // document.
  document.SetSavePathChooser([this](const Document& shown) {
    FileChooser chooser;
    chooser.mode = ChooserMode::Save;
    chooser.filter = m_strSaveFilter;
    chooser.defaultExtension = m_strSaveSuffix;
    chooser.folder = platform::storedFolder(shown.GetPathName());
    chooser.askOverwrite = true;
    return ChooseFile(m_run, this, chooser).value_or(std::string());
  });
  connect(&document, &Document::titleChanged, this, [this] { UpdateFrameTitle(); });
}

}  // namespace widgets
}  // namespace korvane

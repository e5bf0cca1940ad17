#include "shared/widgets/CommandFrame.h"

#include "shared/commands/CommandIds.h"

namespace korvane {
inline namespace widgets {

CommandTarget* ViewTarget(QWidget* view) { return dynamic_cast<CommandTarget*>(view); }

CommandFrame::CommandFrame(QWidget* parent)
    : QMainWindow(parent), m_pActions(new CommandActions(m_router, this)) {
  m_router.SetChain([this] {
    return std::vector<CommandTarget*>{GetActiveViewTarget(), DocumentTarget(), this, m_pApplication};
  });
  Map(kCmdAppExit, [this] { close(); });
}

void CommandFrame::SetAppName(const QString& name) {
  m_strAppName = name;
  UpdateFrameTitle();
}

void CommandFrame::SetSaveFilter(const QString& filter, const QString& suffix) {
  m_strSaveFilter = filter;
  m_strSaveSuffix = suffix;
}

void CommandFrame::AdoptDocument(Document& document) {
  document.SetSavePathChooser([this](const Document& shown) {
    return ChooseStoredFile(m_run, this, true, m_strSaveFilter, m_strSaveSuffix, shown.GetPathName());
  });
  connect(&document, &Document::titleChanged, this, [this] { UpdateFrameTitle(); });
}

}  // namespace widgets
}  // namespace korvane

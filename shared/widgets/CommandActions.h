#pragma once
// The menu entries and toolbar buttons of a window's commands: one QAction
// per command id (its objectName is the id), triggered through the router,
// and enabled, checked, renamed or hidden by the update handlers of the
// target that answers it. Menus update as they open; toolbars through
// UpdateAll (after every command, and on the idle timer when started).

#include <QObject>
#include <QTimer>
#include <map>
#include <vector>

#include "shared/commands/CommandRouter.h"

class QAction;
class QMenu;
class QToolBar;

namespace korvane {
inline namespace widgets {

class CommandActions : public QObject {
  Q_OBJECT

 public:
  CommandActions(CommandRouter& router, QObject* parent);

  // The action of `id` (made on the first call; the text set each call).
  QAction* Add(int id, const QString& text, bool checkable = false);
  QAction* Action(int id) const;
  // Updates, then runs the command when it is enabled and visible; false otherwise.
  bool Execute(int id);
  // Sets every action's state from the update handlers.
  void UpdateAll();
  // Fills a menu or toolbar with the actions of `ids` (0: a separator); a
  // menu then updates as it opens.
  void Fill(QMenu* menu, const std::vector<int>& ids);
  void Fill(QToolBar* bar, const std::vector<int>& ids);
  // Updates every `ms` milliseconds (the toolbar buttons' idle update).
  void StartIdleUpdates(int ms);

 signals:
  // After every UpdateAll (windows update their other controls here).
  void updated();

 private:
  void Apply(QAction* action, const CommandUpdate& update);

  CommandRouter& m_router;
  std::map<int, QAction*> m_actions;
  QTimer m_idle;
};

}  // namespace widgets
}  // namespace korvane

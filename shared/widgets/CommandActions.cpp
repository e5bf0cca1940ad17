/*
 * Keeps one QAction per command id in step with the router. A click runs the command through the
 * router and then refreshes every action, since one command can change the state of others. The
 * same refresh runs when a filled menu opens and on the idle timer, and ends with `updated`.
 */
#include "shared/widgets/CommandActions.h"
#include "shared/widgets/ControlId.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace korvane {
inline namespace widgets {

CommandActions::CommandActions(CommandRouter& router, QObject* parent) : QObject(parent), m_router(router) {
  connect(&m_idle, &QTimer::timeout, this, &CommandActions::UpdateAll);
}

QAction* CommandActions::Add(int id, const QString& text, bool checkable) {
  QAction* action = Action(id);
  if (action == nullptr) {
    action = WithControlId(new QAction(text, this), id);
    // A checkable action has already toggled itself when this runs; the UpdateAll after the
    // command puts back the state the handler reports, if it reports one.
    connect(action, &QAction::triggered, this, [this, id] {
      m_router.Execute(id);
      UpdateAll();
    });
    m_actions[id] = action;
  }
  action->setText(text);
  action->setCheckable(checkable);
  return action;
}

QAction* CommandActions::Action(int id) const {
  const auto it = m_actions.find(id);
  return it == m_actions.end() ? nullptr : it->second;
}

bool CommandActions::Execute(int id) {
  // Refreshed first, so the test below sees the present state and not that of the last menu or
  // timer update.
  UpdateAll();
  QAction* action = Action(id);
  // An id without an action has no state to test here and goes straight to the router.
  if (action == nullptr) return m_router.Execute(id);
  if (!action->isEnabled() || !action->isVisible()) return false;
  action->trigger();
  return true;
}

void CommandActions::UpdateAll() {
  for (const auto& [id, action] : m_actions) Apply(action, m_router.Update(id));
  emit updated();
}

void CommandActions::Apply(QAction* action, const CommandUpdate& update) {
  action->setEnabled(update.enabled);
  action->setVisible(update.visible);
  // Check mark and text are optional: when the handler sets neither, the action keeps what it had.
  if (update.checked) action->setChecked(*update.checked);
  if (update.text) action->setText(*update.text);
}

namespace {
// Menus and toolbars take actions and separators alike.
template <typename Bar>
void AddActions(Bar* bar, const std::vector<int>& ids, const CommandActions& actions) {
  for (int id : ids) {
    if (id == 0) {
      bar->addSeparator();
    } else {
      // Each nonzero id must have gone through Add before, as Action returns null for an unknown
      // one.
      bar->addAction(actions.Action(id));
    }
  }
}
}  // namespace

void CommandActions::Fill(QMenu* menu, const std::vector<int>& ids) {
  AddActions(menu, ids, *this);
  // The unique connection lets a menu be filled in several parts and still update once per
  // opening.
  connect(menu, &QMenu::aboutToShow, this, &CommandActions::UpdateAll, Qt::UniqueConnection);
}

void CommandActions::Fill(QToolBar* bar, const std::vector<int>& ids) { AddActions(bar, ids, *this); }

void CommandActions::StartIdleUpdates(int ms) { m_idle.start(ms); }

}  // namespace widgets
}  // namespace korvane

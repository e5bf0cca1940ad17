/*
 * Finds the first target in the chain that claims a command and lets that target alone report its
 * state or run it.
 */
#include "shared/commands/CommandRouter.h"

namespace korvane {
inline namespace commands {

CommandTarget* CommandRouter::Route(int id) const {
  if (!m_chain) return nullptr;
  for (CommandTarget* target : m_chain()) {
    // Null entries are skipped, so the chain may hold empty places.
    if (target != nullptr && target->Answers(id)) return target;
  }
  return nullptr;
}

CommandUpdate CommandRouter::Update(int id) const {
  CommandUpdate update(id);
  if (const CommandTarget* target = Route(id)) {
    update.answered = true;
    target->Update(update);
  }
  return update;
}

bool CommandRouter::Execute(int id) {
  CommandTarget* target = Route(id);
  if (target == nullptr) return false;
  CommandUpdate update(id);
  update.answered = true;
  target->Update(update);
  // The state is worked out afresh here, so a disabled or hidden command cannot run.
  if (!update.enabled || !update.visible) return false;
  target->Run(id);
  return true;
}

}  // namespace commands
}  // namespace korvane

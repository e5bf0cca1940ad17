#pragma once
// Routes a command along a chain of targets (the active view, its document,
// the frame, the application): the first target that answers decides the
// command's state and runs it. The chain is asked for anew on every route,
// so it follows the active view.

#include <functional>
#include <vector>

#include "shared/commands/CommandTarget.h"

namespace korvane {
inline namespace commands {

class CommandRouter {
 public:
  using Chain = std::function<std::vector<CommandTarget*>()>;

  explicit CommandRouter(Chain chain = {}) : m_chain(std::move(chain)) {}
  void SetChain(Chain chain) { m_chain = std::move(chain); }

  // The first target of the chain that answers `id`, or null.
  CommandTarget* Route(int id) const;
  // The command's state; unanswered commands are disabled.
  CommandUpdate Update(int id) const;
  // Runs the command when it is answered, enabled and visible; false otherwise.
  bool Execute(int id);

 private:
  Chain m_chain;
};

}  // namespace commands
}  // namespace korvane

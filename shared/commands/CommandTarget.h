#pragma once
// Something that answers commands: a view, a document, a frame or the
// application. A target maps ids (or ranges of ids) to a handler and an
// optional update handler; a mapped command without an update handler is
// enabled. Subclasses may instead override Answers/Update/Run.

#include <functional>
#include <vector>

#include "shared/commands/CommandUpdate.h"

namespace korvane {
inline namespace commands {

class CommandTarget {
 public:
  using Handler = std::function<void()>;
  using RangeHandler = std::function<void(int id)>;
  using UpdateHandler = std::function<void(CommandUpdate&)>;

  CommandTarget() = default;
  CommandTarget(const CommandTarget&) = delete;
  CommandTarget& operator=(const CommandTarget&) = delete;
  virtual ~CommandTarget() = default;

  // True when this target handles the command.
  virtual bool Answers(int id) const;
  // Fills the state of a command this target answers.
  virtual void Update(CommandUpdate& update) const;
  // Runs a command this target answers.
  virtual void Run(int id);

 protected:
  void Map(int id, Handler handler, UpdateHandler update = {});
  void MapRange(int first, int last, RangeHandler handler, UpdateHandler update = {});

 private:
  struct Entry {
    int first;
    int last;
    RangeHandler handler;
    UpdateHandler update;
  };
  const Entry* Find(int id) const;

  std::vector<Entry> m_entries;
};

}  // namespace commands
}  // namespace korvane

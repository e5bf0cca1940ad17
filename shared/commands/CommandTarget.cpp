/*
 * Keeps a table of id ranges with their handlers; answering, updating and running a command all go
 * through the same lookup in Find.
 */
#include "shared/commands/CommandTarget.h"

namespace korvane {
inline namespace commands {

bool CommandTarget::Answers(int id) const { return Find(id) != nullptr; }

void CommandTarget::Update(CommandUpdate& update) const {
  const Entry* entry = Find(update.id);
  if (entry == nullptr) return;
  // Enabled comes first, so an update handler only has to switch the command off.
  update.Enable();
  if (entry->update) entry->update(update);
}

void CommandTarget::Run(int id) {
  if (const Entry* entry = Find(id)) entry->handler(id);
}

void CommandTarget::Map(int id, Handler handler, UpdateHandler update) {
  MapRange(
      id, id, [handler = std::move(handler)](int) { handler(); }, std::move(update));
}

void CommandTarget::MapRange(int first, int last, RangeHandler handler, UpdateHandler update) {
  // A later mapping of the same id replaces the earlier one.
  m_entries.insert(m_entries.begin(), Entry{first, last, std::move(handler), std::move(update)});
}

const CommandTarget::Entry* CommandTarget::Find(int id) const {
  // The newest mapping stands in front, so a single id mapped after a range that covers it wins.
  for (const Entry& entry : m_entries) {
    if (id >= entry.first && id <= entry.last) return &entry;
  }
  return nullptr;
}

}  // namespace commands
}  // namespace korvane

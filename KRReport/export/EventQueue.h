#pragma once
// The document's events in start-time order, handed out one per written row:
// an event is due once a row's sample time reaches its start.

#include <cstddef>
#include <vector>

#include "KRReport/comments/CGraphComment.h"
#include "KRReport/data/ValueKind.h"

namespace krreport {

class EventQueue {
 public:
  explicit EventQueue(std::vector<CGraphComment*> sorted) : m_events(std::move(sorted)) {}

  // The next pending event when it starts no later than `time` (it is then
  // taken), else nullptr.
  const CGraphComment* TakeDue(FileTime64 time) {
    if (m_nNext >= m_events.size()) return nullptr;
    const CGraphComment* event = m_events[m_nNext];
    if (event->m_timeStart > static_cast<std::int64_t>(time)) return nullptr;
    ++m_nNext;
    return event;
  }

 private:
  std::vector<CGraphComment*> m_events;
  std::size_t m_nNext = 0;
};

}  // namespace krreport

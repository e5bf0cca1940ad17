#pragma once
// The logger's single-instance guard: the first call takes the program's
// lock for the rest of the process; while another process holds it the
// answer is true.

#include <optional>
#include <string_view>

#include "platform/process/SingleInstance.h"

namespace scrivo {

class CSingleInstance {
 public:
  bool IsRunning(std::string_view name) {
    if (!m_guard) m_guard.emplace(name);
    return m_guard->otherInstanceRuns();
  }

 private:
  std::optional<platform::SingleInstance> m_guard;
};

}  // namespace scrivo

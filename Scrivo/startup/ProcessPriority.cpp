/*
 * Lowers the process's nice value to -5 unless it is already that low.
 */
#include "Scrivo/startup/ProcessPriority.h"

#include <sys/resource.h>

namespace scrivo {

bool RaiseProcessPriority() {
  constexpr int kAboveNormal = -5;
  return ::getpriority(PRIO_PROCESS, 0) <= kAboveNormal || ::setpriority(PRIO_PROCESS, 0, kAboveNormal) == 0;
}

}  // namespace scrivo

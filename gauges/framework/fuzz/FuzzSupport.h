#pragma once
// Common set-up of the gauge framework's harnesses: message boxes answered
// silently, and (for the picture decoders) a headless Qt.

#include <cstdlib>
#include <memory>

#include "platform/messagebox/Prompter.h"

namespace gauges::fuzz {

inline void Setup() {
  static bool done = [] {
    platform::setPrompter(std::make_shared<platform::RecordingPrompter>());
    return true;
  }();
  (void)done;
}

}  // namespace gauges::fuzz

#pragma once
// Common set-up of the gauge framework's harnesses: a headless Qt for the
// picture decoders, and message boxes answered silently.

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

#include "platform/prompter/Prompter.h"

namespace gauges::fuzz {

inline void Setup() {
  static bool done = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    platform::setPrompter(std::make_shared<platform::RecordingPrompter>());
    return true;
  }();
  (void)done;
}

}  // namespace gauges::fuzz

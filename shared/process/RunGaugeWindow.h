#pragma once
// The end of a per-instance gauge program's main(): the window measures and
// shows until it closes or a termination signal ends the loop, then it stops
// measuring, a waiting message box is answered and the slot is given back.
// A template, so this QtCore-only module names no window class.

#include <QCoreApplication>
#include <QObject>

#include "platform/process/TerminationSignals.h"
#include "shared/process/GaugeProgram.h"

namespace korvane {
inline namespace process {

// `makeWindow()` builds the window (a dialog with StartMeasuring and Shutdown);
// `prompter` is what InstallProgramBoxes returned.
template <class MakeWindow, class Prompter>
int RunGaugeWindow(QCoreApplication& app, GaugeProgram& program, const Prompter& prompter,
                   MakeWindow makeWindow) {
  int result = 0;
  {
    auto window = makeWindow();
    window->StartMeasuring();
    QObject::connect(window.get(), &std::decay_t<decltype(*window)>::finished, &app, &QCoreApplication::quit);
    window->show();
    result = platform::execUnlessTerminated();
    window->Shutdown();  // a termination signal ends the loop without the close box
  }
  prompter->cancelPending();
  program.ReleaseSlot();
  return result;
}

}  // namespace process
}  // namespace korvane

#pragma once
// Waiting, with events running, for what a timer or a deferred deletion brings about.

#include <QApplication>
#include <QElapsedTimer>
#include <functional>

namespace krreport::test {

inline bool WaitFor(const std::function<bool()>& done, int milliseconds = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

}  // namespace krreport::test

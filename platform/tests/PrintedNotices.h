#pragma once
// For child processes of the notice tests: each window prints every posted
// notice as "<window> <message> <wParam> <lParam>" on standard output, and
// WM_CLOSE ends the event loop.

#include <QCoreApplication>
#include <cstdio>
#include <initializer_list>

#include "platform/notices/NoticeWindow.h"

namespace platform::test {

inline void printNoticesAndQuitOnClose(std::initializer_list<NoticeWindow*> windows) {
  for (NoticeWindow* window : windows) {
    QObject::connect(window, &NoticeWindow::posted, [window](quint32 m, quint64 w, qint64 l) {
      std::printf("%u %u %llu %lld\n", window->id(), m, static_cast<unsigned long long>(w),
                  static_cast<long long>(l));
      std::fflush(stdout);
    });
    QObject::connect(window, &NoticeWindow::closeRequested, [] { QCoreApplication::quit(); });
  }
}

}  // namespace platform::test

#pragma once
// SIGTERM, SIGINT and SIGHUP end a program through its event loop (so its
// threads are stopped and joined and its shared blocks closed) instead of
// killing it where it stands.

#include <QCoreApplication>

namespace platform {
inline namespace process {

// Installs the handlers; a signal makes `app` quit its loop. Call once.
void quitOnTerminationSignals(QCoreApplication& app);

}  // namespace process
}  // namespace platform

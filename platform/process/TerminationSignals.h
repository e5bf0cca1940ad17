#pragma once
// SIGTERM, SIGINT and SIGHUP end a program through its event loop (so its
// threads are stopped and joined and its shared blocks closed) instead of
// killing it where it stands.

#include <QCoreApplication>
#include <atomic>

namespace platform {
inline namespace process {

// Installs the handlers; a signal makes `app` quit its loop. Call once.
void quitOnTerminationSignals(QCoreApplication& app);
// True once a signal has asked the application to quit: windows closing now
// close for the signal, not for the user (no questions).
bool terminationRequested();

// Set from the moment a signal arrives, on any thread: a wait for another
// program's lock that takes it as its stop flag gives up, so the event
// loop can take the quit.
const std::atomic<bool>* terminationSignalled();

}  // namespace process
}  // namespace platform

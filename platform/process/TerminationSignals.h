#pragma once
// SIGTERM, SIGINT and SIGHUP end a program through its event loop (so its
// threads are stopped and joined and its shared blocks closed) instead of
// killing it where it stands.

#include <QCoreApplication>
#include <atomic>
#include <functional>

namespace platform {
inline namespace process {

// Installs the handlers; a signal makes `app` quit its loop. Call once.
// The message boxes end first (endMessageBoxes: those open close, later ones
// go to the program's log), then `beforeQuit` runs on the application's
// thread: a quit does not end the loop of a modal dialog shown before the
// application's loop runs, so a program whose start shows dialogs closes
// them there.
void quitOnTerminationSignals(QCoreApplication& app, std::function<void()> beforeQuit = {});
// The application's loop, unless a signal came before it ran (while a box or
// dialog of the start was open: the quit had no loop to end); then 0 at once.
int execUnlessTerminated();
// True once a signal has asked the application to quit: windows closing now
// close for the signal, not for the user (no questions).
bool terminationRequested();

// Set from the moment a signal arrives, on any thread: a wait for another
// program's lock that takes it as its stop flag gives up, so the event
// loop can take the quit.
const std::atomic<bool>* terminationSignalled();

}  // namespace process
}  // namespace platform

#pragma once
// Second processes for the block tests: this executable started in a child role.

#include <QProcess>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace korvane::test {

std::unique_ptr<QProcess> startChild(const QStringList& arguments);

// The child's next output line without its end; empty when none came within 10 s.
std::string readChildLine(QProcess& child);

// Runs `work` on a thread of its own; false when it has not ended within the
// limit (the thread is then left behind, so `work` must own what it uses).
bool finishesWithin(std::chrono::seconds limit, std::function<void()> work);

// Where the POSIX object of an IPC name lives: /dev/shm/korvane.<ns>.<name>.
std::string shmPath(const std::string& name);

}  // namespace korvane::test

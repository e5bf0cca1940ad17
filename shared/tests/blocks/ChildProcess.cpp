/*
 * Starts this test executable again as a child, reads its output line by line and runs work under
 * a time limit.
 */
#include "ChildProcess.h"

#include <cstdlib>
#include <future>
#include <thread>

#include "testsupport/TestEnvironment.h"

namespace korvane::test {

std::unique_ptr<QProcess> startChild(const QStringList& arguments) {
  auto child = std::make_unique<QProcess>();
  // The child's stderr goes to the test's own, which leaves stdout to readChildLine.
  child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child->start(QString::fromStdString(selfExecutable().string()), arguments);
  child->waitForStarted(10000);
  return child;
}

std::string readChildLine(QProcess& child) {
  // One read may bring several lines, so buffered ones are used before waiting.
  while (!child.canReadLine()) {
    if (!child.waitForReadyRead(10000)) {
      return {};
    }
  }
  return child.readLine().trimmed().toStdString();
}

bool finishesWithin(std::chrono::seconds limit, std::function<void()> work) {
  // The task is shared with the detached thread, which may outlive this call.
  auto task = std::make_shared<std::packaged_task<void()>>(std::move(work));
  std::future<void> done = task->get_future();
  std::thread([task] { (*task)(); }).detach();
  return done.wait_for(limit) == std::future_status::ready;
}

std::string shmPath(const std::string& name) {
  // Spelled out here rather than taken from the code under test: outside
  // programs rely on this name.
  const char* ns = std::getenv("KORVANE_IPC_NAMESPACE");
  return "/dev/shm/korvane." + std::string(ns != nullptr ? ns : "") + "." + name;
}

}  // namespace korvane::test

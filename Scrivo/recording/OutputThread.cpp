/*
 * Runs a body on a thread with two flags: m_bRun carries the request to stop, m_bAlive tells
 * whether the body has returned.
 */
#include "Scrivo/recording/OutputThread.h"

namespace scrivo {
namespace {
constexpr std::chrono::milliseconds kPoll{10};
}

bool OutputThread::Start(Body body) {
  if (m_bAlive.load()) return false;
  // A finished thread stays joinable, and assigning over a joinable std::thread ends the whole
  // program.
  if (m_thread.joinable()) m_thread.join();
  m_bRun.store(true);
  // Set before the thread exists, so a caller cannot take a thread that has not yet begun for an
  // ended one.
  m_bAlive.store(true);
  m_thread = std::thread([this, body = std::move(body)] {
    body(m_bRun);
    m_bAlive.store(false);
  });
  return true;
}

bool OutputThread::WaitForEnd(std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (m_bAlive.load() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(kPoll);
  if (m_bAlive.load()) return false;
  if (m_thread.joinable()) m_thread.join();
  return true;
}

void OutputThread::Join(const std::function<void()>& releaseBoxes) {
  Stop();
  while (m_bAlive.load()) {
    if (releaseBoxes) releaseBoxes();
    std::this_thread::sleep_for(kPoll);
  }
  if (m_thread.joinable()) m_thread.join();
}

}  // namespace scrivo

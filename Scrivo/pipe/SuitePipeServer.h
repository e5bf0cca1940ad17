#pragma once
// The logger's pipe "\\.\Pipe\Korvane": a server thread that accepts the
// clients (only of our own user) and gives each an OPipe, up to 255 at a
// time. A listen that fails (a live server of another logger, no runtime
// folder) is retried after a pause, never in a tight loop. Stop ends the
// server thread and every connection, joining all their threads.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Scrivo/pipe/OPipe.h"
#include "platform/ipc/PipeServer.h"

namespace scrivo {

class SuitePipeServer {
 public:
  static constexpr std::size_t kMaxConnections = 255;
  static constexpr std::chrono::milliseconds kRetryPause{1000};

  explicit SuitePipeServer(PipeServices services);
  ~SuitePipeServer();  // Stop
  SuitePipeServer(const SuitePipeServer&) = delete;
  SuitePipeServer& operator=(const SuitePipeServer&) = delete;

  void StartPipeServer();
  void StopPipeServer();
  bool Running() const { return m_bRunning.load(); }
  std::size_t Connections() const;

 private:
  void PipeServerLoop();
  void ServeListener(platform::PipeServer& server);
  void ReapEndedConnections();
  bool PauseWhileRunning(std::chrono::milliseconds pause);

  PipeServices m_services;
  std::atomic<bool> m_bRunning{false};
  std::thread m_serverThread;
  std::atomic<platform::PipeServer*> m_listener{nullptr};
  mutable std::mutex m_lock;
  std::condition_variable m_wake;
  std::vector<std::unique_ptr<OPipe>> m_connections;
};

}  // namespace scrivo

/*
 * Listens on the suite pipe and keeps one OPipe per connected client. A single server thread
 * accepts, starts and reaps connections; m_lock guards the list and the published listener, which
 * StopPipeServer reaches from another thread. Stopping goes from the listener to the server thread
 * to the connections, so no new client can be added while the old ones are being disconnected.
 */
#include "Scrivo/pipe/SuitePipeServer.h"

#include <algorithm>

#include "platform/ipc/PipeServer.h"

namespace scrivo {

SuitePipeServer::SuitePipeServer(PipeServices services) : m_services(std::move(services)) {}

SuitePipeServer::~SuitePipeServer() { StopPipeServer(); }

void SuitePipeServer::StartPipeServer() {
  if (m_serverThread.joinable()) return;
  m_bRunning = true;
  m_serverThread = std::thread(&SuitePipeServer::PipeServerLoop, this);
}

void SuitePipeServer::StopPipeServer() {
  {
    std::lock_guard lock(m_lock);
    m_bRunning = false;
    // Under the lock the listener cannot be destroyed meanwhile: the loop clears m_listener under
    // the same lock before its server goes out of scope.
    if (platform::PipeServer* listener = m_listener.load()) listener->stop();
  }
  m_wake.notify_all();
  if (m_serverThread.joinable()) m_serverThread.join();
  std::vector<std::unique_ptr<OPipe>> connections;
  {
    std::lock_guard lock(m_lock);
    connections.swap(m_connections);
  }
  for (auto& connection : connections) connection->Disconnect();
}

std::size_t SuitePipeServer::Connections() const {
  std::lock_guard lock(m_lock);
  return m_connections.size();
}

bool SuitePipeServer::PauseWhileRunning(std::chrono::milliseconds pause) {
  std::unique_lock lock(m_lock);
  return !m_wake.wait_for(lock, pause, [this] { return !m_bRunning.load(); });
}

void SuitePipeServer::PipeServerLoop() {
  while (m_bRunning) {
    platform::PipeServer server;
    if (!server.listen(kSuitePipeName, static_cast<int>(kMaxConnections))) {
      PauseWhileRunning(kRetryPause);
      continue;
    }
    {
      std::lock_guard lock(m_lock);
      m_listener = &server;
      // A stop that came before the listener was published found a null pointer, so it is carried
      // out here.
      if (!m_bRunning) server.stop();
    }
    ServeListener(server);
    std::lock_guard lock(m_lock);
    m_listener = nullptr;
  }
}

void SuitePipeServer::ServeListener(platform::PipeServer& server) {
  if (m_services.eventLog) m_services.eventLog("Pipe is created!");
  while (m_bRunning) {
    ReapEndedConnections();
    if (Connections() >= kMaxConnections) {
      PauseWhileRunning(std::chrono::milliseconds(100));
      continue;
    }
    std::unique_ptr<platform::PipeClient> client = server.accept(std::chrono::milliseconds(500));
    // An accept without a client is the chance to reap ended connections and look at the flag
    // again.
    if (!client) continue;
    if (m_services.eventLog) m_services.eventLog("Pipe cnnected!");
    auto connection = std::make_unique<OPipe>(std::move(client), m_services);
    connection->StartThreads();
    std::lock_guard lock(m_lock);
    m_connections.push_back(std::move(connection));
  }
}

void SuitePipeServer::ReapEndedConnections() {
  std::vector<std::unique_ptr<OPipe>> ended;
  {
    std::lock_guard lock(m_lock);
    // Live connections move to the front and ended ones to the tail, which is then moved out and
    // erased.
    auto split = std::stable_partition(m_connections.begin(), m_connections.end(),
                                       [](const std::unique_ptr<OPipe>& c) { return !c->Ended(); });
    std::move(split, m_connections.end(), std::back_inserter(ended));
    m_connections.erase(split, m_connections.end());
  }
  for (auto& connection : ended) connection->Disconnect();  // outside the lock: it joins
}

}  // namespace scrivo

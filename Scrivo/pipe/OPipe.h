#pragma once
// One client of the suite pipe: its command reader (time, time zone, codes
// passed on to the depth panel) and its data writer (the data type 0 record
// every 50 ms) on threads of their own. The connection ends when the client
// goes or shuts down its sending side, sends an empty message, a write
// fails or Disconnect is called; Disconnect joins both
// threads, so the object is never freed while one of them runs.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Scrivo/pipe/PipeMessages.h"
#include "platform/ipc/PipeClient.h"
#include "platform/ipc/StopSignal.h"
#include "shared/records/SampleRecord.h"

namespace scrivo {

class TimeService;

struct PipeServices {
  std::function<void(const std::string&)> eventLog;
  std::function<void(const std::string&)> writeToSink;
  // The data type 0 reader and processing step; called on every writer
  // thread. False while nothing has been measured: nothing is sent then.
  std::function<bool(korvane::SampleRecord&)> fillRecord;
  TimeService* timeService = nullptr;
  // Sends the command to every window of the running depth panels.
  std::function<void(std::uint32_t code, const std::vector<std::uint8_t>& body)> forwardToDepthPanel;
  std::chrono::milliseconds dataPeriod{50};
};

class OPipe {
 public:
  OPipe(std::unique_ptr<platform::PipeClient> connection, const PipeServices& services);
  ~OPipe();
  OPipe(const OPipe&) = delete;
  OPipe& operator=(const OPipe&) = delete;

  void StartThreads();
  // Stops and joins both threads, closes the connection, logs "Pipe closed!". Idempotent.
  void Disconnect();
  // The connection has stopped by itself (client gone, failed write).
  bool Ended() const { return !m_bRunning.load(); }

 private:
  void CommandReader();
  void DataWriter();
  void Execute(const PipeCommand& command);
  void SetTime(const PipeCommand& command);
  void SetTimeZone(const PipeCommand& command);
  void Stop();
  void Log(const std::string& text) const;

  std::unique_ptr<platform::PipeClient> m_pipe;
  const PipeServices& m_services;
  std::atomic<bool> m_bRunning{false};
  // Ends both threads' waits: the writer's pause between records and the
  // reader's wait for a command, neither of which wakes otherwise.
  platform::StopSignal m_stop;
  std::thread m_reader;
  std::thread m_writer;
  bool m_bDisconnected = false;
};

}  // namespace scrivo

#pragma once
// The serial output's worker: opens the port named in the settings (retrying
// every 500 ms while it is absent or busy, and again after it went away),
// sets it from the stored DCB, settles for a second, then sends a Normal line every second or a Pason
// packet every packet period, each from a fresh sample of the running data
// type that the thread takes through the reader, processing and publishing
// steps into a record of its own.
//
// The run flag is set before the thread starts and the stop event reset
// then, so a stop request made at any moment ends it; every wait and write
// of the thread watches the stop event. A stop request sets the event and
// clears the flag; Join waits for the thread. The port, line settings,
// protocol and packet period are fixed at the start; the items, codes,
// separator, date format, units and job fields are read on every pass
// (SetFormat, from any thread).

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "Scrivo/serial/SerialFormats.h"
#include "Scrivo/settings/SettingsFile.h"
#include "platform/serial/SerialPort.h"
#include "platform/serial/SerialStopEvent.h"
#include "shared/records/SampleRecord.h"

namespace scrivo {

class SerialOutput {
 public:
  static constexpr const char* kPortOpenedEvent = "Serial port opened!";
  static constexpr const char* kPortClosedEvent = "Serial port closed!";
  // Logged once while a port stays missing or refuses its settings, and once
  // when an open port stops taking data (unplugged); "Serial port opened!"
  // tells when it is back.
  static std::string PortUnavailableEvent(const std::string& port, int error);
  static std::string PortFailedEvent(const std::string& port, int error);
  static constexpr std::chrono::milliseconds kRetryWait{500};
  static constexpr std::chrono::milliseconds kSettleTime{1000};
  static constexpr std::chrono::milliseconds kPassWait{100};
  static constexpr std::chrono::milliseconds kNormalPeriod{1000};
  // A line held back longer than this (flow control, a full queue) is dropped.
  static constexpr std::chrono::milliseconds kWriteTimeout{5000};

  struct Services {
    std::function<void(const std::string&)> eventLog;
    // Reader, processing step and publisher of the running data type on the
    // thread's record; false while nothing has been measured (nothing is sent).
    std::function<bool(korvane::SampleRecord&)> takeSample;
  };

  explicit SerialOutput(Services services);
  ~SerialOutput();  // stops and joins
  SerialOutput(const SerialOutput&) = delete;
  SerialOutput& operator=(const SerialOutput&) = delete;

  // Starts the thread of `settings.protocol` for records of `dataType`; a
  // thread still running is stopped and joined first.
  void StartSerialThread(const SerialSettings& settings, int dataType);
  // Sets the stop event and clears the run flag; returns at once.
  void RequestStop();
  // Waits until the thread has ended.
  void Join();
  bool ThreadAlive() const { return m_bThreadAlive.load(); }

  void SetFormat(SerialFormat format);

 private:
  void SerialThreadProc(const SerialSettings& settings, int dataType);
  // Opening, configuring and settling; false when a stop request came first.
  bool OpenPort(const SerialSettings& settings);
  // Both send until the run flag is cleared (true) or a write fails (false: the port is gone).
  bool SerialNormalThread(korvane::SampleRecord& record);
  bool SerialPasonThread(korvane::SampleRecord& record, std::uint32_t packetPeriod);
  // Sends one line or packet per period due, from `due` on, until the run
  // flag is cleared or `send` fails.
  template <typename Send>
  bool SendEvery(std::chrono::milliseconds period, Send send);
  // False, logged once, for a write that failed (not one stopped or timed out).
  bool Delivered(platform::SerialPort::WriteResult result);
  void LogTroubleOnce(const std::string& text);
  SerialFormat CurrentFormat();
  void Log(const char* text) const;

  Services m_services;
  mutable std::mutex m_formatLock;
  SerialFormat m_format;
  platform::SerialStopEvent m_evSerialStop;
  platform::SerialPort m_hSerialPort;
  std::atomic<bool> m_bSerialRunning{false};
  std::atomic<bool> m_bThreadAlive{false};
  // The thread's own: the open port's name, and whether its trouble is logged.
  std::string m_strPortName;
  bool m_bTroubleLogged = false;
  std::thread m_pSerialThread;
};

}  // namespace scrivo

/*
 * Keeps a serial port open and sends samples over it from a worker thread until a stop is
 * requested. SerialThreadProc alternates between OpenPort, which retries until the port is ready,
 * and a send loop, which returns false when a write fails and so leads back to OpenPort. Other
 * threads reach the worker through the stop event, the atomic run flag and the format behind
 * m_formatLock.
 */
#include "Scrivo/serial/SerialOutput.h"

#include <cstring>

#include "platform/serial/SerialPortNames.h"

namespace scrivo {

using Clock = std::chrono::steady_clock;

SerialOutput::SerialOutput(Services services) : m_services(std::move(services)) {}

SerialOutput::~SerialOutput() {
  // The thread uses this object's members and must be joined before they are destroyed; destroying
  // a joinable std::thread would also end the program.
  RequestStop();
  Join();
}

void SerialOutput::SetFormat(SerialFormat format) {
  std::lock_guard<std::mutex> guard(m_formatLock);
  m_format = std::move(format);
}

SerialFormat SerialOutput::CurrentFormat() {
  std::lock_guard<std::mutex> guard(m_formatLock);
  // Returns a copy, so formatting runs without the lock and one line never mixes two formats.
  return m_format;
}

void SerialOutput::Log(const char* text) const {
  if (m_services.eventLog) m_services.eventLog(text);
}

void SerialOutput::StartSerialThread(const SerialSettings& settings, int dataType) {
  RequestStop();
  Join();
  // Reset only after the old thread is joined; earlier, that thread could miss its stop request.
  m_evSerialStop.reset();
  m_bSerialRunning = true;
  m_bThreadAlive = true;
  m_pSerialThread = std::thread([this, settings, dataType] { SerialThreadProc(settings, dataType); });
}

void SerialOutput::RequestStop() {
  m_evSerialStop.set();
  m_bSerialRunning = false;
}

void SerialOutput::Join() {
  if (m_pSerialThread.joinable()) m_pSerialThread.join();
}

void SerialOutput::SerialThreadProc(const SerialSettings& settings, int dataType) {
  // Protocol 0 sends Normal lines and 1 Pason packets; with a higher value the thread ends without
  // opening the port.
  if (settings.protocol <= 1) {
    m_bTroubleLogged = false;
    korvane::SampleRecord record(korvane::NormaliseDataType(dataType));
    // A port that goes away (an unplugged adapter) is closed and opened again
    // once it is back; only a stop request ends the thread.
    while (OpenPort(settings)) {
      const bool lost = settings.protocol == 0 ? !SerialNormalThread(record)
                                               : !SerialPasonThread(record, settings.packetPeriod);
      m_hSerialPort.close();
      if (!lost) {
        Log(kPortClosedEvent);
        break;
      }
    }
  }
  m_bThreadAlive = false;
}

std::string SerialOutput::PortUnavailableEvent(const std::string& port, int error) {
  return "Serial port " + port + " cannot be opened: " + std::strerror(error);
}

std::string SerialOutput::PortFailedEvent(const std::string& port, int error) {
  return "Serial port " + port + " failed: " + std::strerror(error) + "; opening it again";
}

void SerialOutput::LogTroubleOnce(const std::string& text) {
  // One entry per outage: a failed write sets the flag, so the failed reopenings after it stay
  // silent until OpenPort succeeds and clears it.
  if (m_bTroubleLogged) return;
  m_bTroubleLogged = true;
  if (m_services.eventLog) m_services.eventLog(text);
}

bool SerialOutput::OpenPort(const SerialSettings& settings) {
  const std::filesystem::path device = platform::serialDevicePath(settings.portName);
  for (;;) {
    if (!m_bSerialRunning) return false;
    // A port that refuses the line settings counts as one that did not open.
    int error = m_hSerialPort.open(device);
    if (error == 0) error = m_hSerialPort.configure(settings.dcb);
    if (error == 0) break;
    // Closed before each retry, since the port may have opened and then refused its settings.
    m_hSerialPort.close();
    LogTroubleOnce(PortUnavailableEvent(settings.portName, error));
    if (m_evSerialStop.wait(kRetryWait)) return false;
  }
  m_bTroubleLogged = false;
  Log(kPortOpenedEvent);
  if (m_evSerialStop.wait(kSettleTime) || !m_bSerialRunning) {
    m_hSerialPort.close();
    Log(kPortClosedEvent);
    return false;
  }
  m_strPortName = settings.portName;
  return true;
}

bool SerialOutput::Delivered(platform::SerialPort::WriteResult result) {
  // A write that timed out or was stopped counts as delivered, so a slow receiver loses a line but
  // does not cause a reopening.
  if (result != platform::SerialPort::WriteResult::Failed) return true;
  LogTroubleOnce(PortFailedEvent(m_strPortName, m_hSerialPort.lastError()));
  return false;
}

template <typename Send>
bool SerialOutput::SendEvery(std::chrono::milliseconds period, Send send) {
  // The due time moves by one period per line sent, so a stall is caught up one line per pass.
  Clock::time_point due = Clock::now() + period;
  while (m_bSerialRunning) {
    if (Clock::now() >= due) {
      due += period;
      if (!send()) return false;
    }
    m_evSerialStop.wait(kPassWait);
  }
  return true;
}

bool SerialOutput::SerialNormalThread(korvane::SampleRecord& record) {
  return SendEvery(kNormalPeriod, [&] {
    // Without a sample this period is skipped and the loop goes on; false would close and reopen
    // the port.
    if (!m_services.takeSample(record)) return true;
    const std::string line = FormatSerialNormal(record, CurrentFormat()) + kSerialLineEnd;
    return Delivered(m_hSerialPort.write(line, kWriteTimeout, &m_evSerialStop));
  });
}

bool SerialOutput::SerialPasonThread(korvane::SampleRecord& record, std::uint32_t packetPeriod) {
  return SendEvery(std::chrono::seconds(packetPeriod), [&] {
    if (!m_services.takeSample(record)) return true;
    const std::string packet = FormatSerialPason(record, CurrentFormat());
    // Drops input received so far, which this class never reads.
    m_hSerialPort.purgeReceive();
    return Delivered(m_hSerialPort.write(packet, kWriteTimeout, &m_evSerialStop));
  });
}

}  // namespace scrivo

#include "Scrivo/serial/SerialOutput.h"

#include "platform/serial/SerialPortNames.h"

namespace scrivo {

using Clock = std::chrono::steady_clock;

SerialOutput::SerialOutput(Services services) : m_services(std::move(services)) {}

SerialOutput::~SerialOutput() {
  RequestStop();
  Join();
}

void SerialOutput::SetFormat(SerialFormat format) {
  std::lock_guard<std::mutex> guard(m_formatLock);
  m_format = std::move(format);
}

SerialFormat SerialOutput::CurrentFormat() {
  std::lock_guard<std::mutex> guard(m_formatLock);
  return m_format;
}

void SerialOutput::Log(const char* text) const {
  if (m_services.eventLog) m_services.eventLog(text);
}

void SerialOutput::StartSerialThread(const SerialSettings& settings, int dataType) {
  RequestStop();
  Join();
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

void SerialOutput::SerialThreadProc(SerialSettings settings, int dataType) {
  if (settings.protocol <= 1 && OpenPort(settings)) {
    korvane::SampleRecord record(korvane::NormaliseDataType(dataType));
    if (settings.protocol == 0) {
      SerialNormalThread(record);
    } else {
      SerialPasonThread(record, settings.packetPeriod);
    }
    m_hSerialPort.close();
    Log(kPortClosedEvent);
  }
  m_bThreadAlive = false;
}

bool SerialOutput::OpenPort(const SerialSettings& settings) {
  const std::filesystem::path device = platform::serialDevicePath(settings.portName);
  for (;;) {
    if (!m_bSerialRunning) return false;
    // A port that refuses the line settings counts as one that did not open.
    if (m_hSerialPort.open(device) == 0 && m_hSerialPort.configure(settings.dcb) == 0) break;
    m_hSerialPort.close();
    if (m_evSerialStop.wait(kRetryWait)) return false;
  }
  Log(kPortOpenedEvent);
  if (m_evSerialStop.wait(kSettleTime) || !m_bSerialRunning) {
    m_hSerialPort.close();
    Log(kPortClosedEvent);
    return false;
  }
  return true;
}

template <typename Send>
void SerialOutput::SendEvery(std::chrono::milliseconds period, Send send) {
  // The due time moves by one period per line sent, so a stall is caught up one line per pass.
  Clock::time_point due = Clock::now() + period;
  while (m_bSerialRunning) {
    if (Clock::now() >= due) {
      due += period;
      send();
    }
    m_evSerialStop.wait(kPassWait);
  }
}

void SerialOutput::SerialNormalThread(korvane::SampleRecord& record) {
  SendEvery(kNormalPeriod, [&] {
    m_services.takeSample(record);
    const std::string line = FormatSerialNormal(record, CurrentFormat()) + kSerialLineEnd;
    m_hSerialPort.write(line, kWriteTimeout, &m_evSerialStop);
  });
}

void SerialOutput::SerialPasonThread(korvane::SampleRecord& record, std::uint32_t packetPeriod) {
  SendEvery(std::chrono::seconds(packetPeriod), [&] {
    m_services.takeSample(record);
    const std::string packet = FormatSerialPason(record, CurrentFormat());
    m_hSerialPort.purgeReceive();
    m_hSerialPort.write(packet, kWriteTimeout, &m_evSerialStop);
  });
}

}  // namespace scrivo

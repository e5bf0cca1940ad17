/*
 * Keeps the link to one USB box: finds it by vendor id, reads and decodes its input reports,
 * writes output reports, and looks for it again in the background after a failure. ReadInputReport
 * and then GetUsageValues belong on one reading thread. HidLock lets one transfer run at a time,
 * m_deviceLock guards the device and its descriptor, and m_wakeLock guards changes to the
 * reconnect flags. A transfer holds its own shared_ptr to the device, so another thread may drop
 * the link's pointer meanwhile. The number m_nDescriptor ties a report to the descriptor it was
 * read under.
 */
#include "shared/devices/OHIDDevice.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>

#include <QtGlobal>

#include "platform/messagebox/Prompter.h"
#include "shared/devices/CClassDevInfo.h"
#include "shared/errors/ReportSystemError.h"

namespace korvane {
inline namespace devices {
namespace {

using platform::hid::ReportType;
namespace mb = platform::mb;

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A write that failed because the box is gone, as the system's "device not connected".
bool deviceNotConnected(int error) {
  return error == ENODEV || error == ENXIO || error == ESHUTDOWN || error == EPIPE;
}

}  // namespace

// One mutex for the whole process, so links to different boxes also take turns. A read can hold it
// for its full time-out, and a write waits that long.
std::mutex& OHIDDevice::HidLock() {
  static std::mutex lock;
  return lock;
}

OHIDDevice::OHIDDevice(HidBoxDescription box, EventLog eventLog, platform::hid::Backend* backend)
    : m_box(std::move(box)), m_eventLog(std::move(eventLog)), m_pBackend(backend) {}

OHIDDevice::~OHIDDevice() {
  // The stop comes first, so a transfer failing now starts no new reconnect; Close then joins the
  // reconnect thread. Nothing here waits for the caller's reading thread, which must have ended
  // before.
  RequestStop();
  Close();
}

void OHIDDevice::Log(const std::string& text) const {
  if (m_eventLog) m_eventLog(text);
}

bool OHIDDevice::IsOpen() const {
  std::lock_guard<std::mutex> guard(m_deviceLock);
  return m_pDevice != nullptr;
}

void OHIDDevice::RequestStop() {
  m_bStopRequested = true;
  // Notifying under the lock loses no wake-up: a reconnect thread that has just tested the flag is
  // already waiting once the lock is free.
  std::lock_guard<std::mutex> guard(m_wakeLock);
  m_wake.notify_all();
}

// The box's usages are its report ids: the collection holding report R's
// usage R is the box's, wherever the device declares it.
platform::hid::UsagePlace OHIDDevice::PlaceOf(const platform::hid::ReportDescriptor& descriptor,
                                              platform::hid::ReportType type, std::uint16_t reportId) {
  auto place = descriptor.placeOf(type, static_cast<std::uint8_t>(reportId), reportId);
  return place.value_or(platform::hid::UsagePlace{descriptor.capabilities().usagePage, 0});
}

bool OHIDDevice::Open(std::uint32_t vendorId, std::uint32_t& productId) {
  // Kept for ReconnectLoop, which opens the box again by the same id.
  m_nVendorId = vendorId;
  std::shared_ptr<platform::hid::Device> device = FindDevice(vendorId, productId);
  // The descriptor is in place before the device is published, so a thread that sees the device
  // also finds its descriptor. FindDevice has already written productId by then, even if this step
  // fails.
  if (!device || !ReadCapabilities(*device)) {
    return false;
  }
  std::lock_guard<std::mutex> guard(m_deviceLock);
  m_pDevice = std::move(device);
  m_nProductId = productId;
  return true;
}

std::shared_ptr<platform::hid::Device> OHIDDevice::FindDevice(std::uint32_t vendorId,
                                                              std::uint32_t& productId) {
  platform::hid::Backend& backend = m_pBackend ? *m_pBackend : platform::hid::backend();
  CClassDevInfo devices(backend);
  if (!devices.IsValid()) return nullptr;
  for (const platform::hid::DeviceInfo& info : devices.Interfaces()) {
    if (info.path.empty()) {
      ReportSystemError(EINVAL, __FILE__, __LINE__, "");
      return nullptr;
    }
    std::shared_ptr<platform::hid::Device> device = backend.open(info.path);
    // An interface that cannot be opened is passed over, while an entry without a path ends the
    // whole search.
    if (!device) continue;
    if (info.vendorId == vendorId) {
      productId = info.productId;
      return device;
    }
  }
  return nullptr;
}

bool OHIDDevice::ReadCapabilities(platform::hid::Device& device) {
  std::vector<std::uint8_t> bytes = device.reportDescriptor();
  if (bytes.empty()) {
    ReportSystemError(errno != 0 ? errno : EIO, __FILE__, __LINE__, "");
    return false;
  }
  std::optional<platform::hid::ReportDescriptor> parsed = platform::hid::ReportDescriptor::parse(bytes);
  if (!parsed) {
    ReportSystemError(EINVAL, __FILE__, __LINE__, "");
    return false;
  }
  auto descriptor = std::make_shared<const platform::hid::ReportDescriptor>(std::move(*parsed));
  std::lock_guard<std::mutex> guard(m_deviceLock);
  m_nInputReportLength = descriptor->capabilities().inputReportByteLength;
  m_outputReport.assign(descriptor->capabilities().outputReportByteLength, 0);
  m_descriptor = std::move(descriptor);
  // The new number marks earlier reports as out of date. Writers hold m_deviceLock, so the relaxed
  // load is enough; the release store pairs with the acquire load in GetUsageValues.
  m_nDescriptor.store(m_nDescriptor.load(std::memory_order_relaxed) + 1, std::memory_order_release);
  return true;
}

bool OHIDDevice::ReadInputReport(std::uint16_t& reportId) {
  if (m_bStopRequested) return false;
  std::shared_ptr<platform::hid::Device> device;
  std::size_t length = 0;
  {
    std::lock_guard<std::mutex> guard(m_deviceLock);
    device = m_pDevice;
    length = m_nInputReportLength;
    const std::uint64_t descriptor = m_nDescriptor.load(std::memory_order_relaxed);
    // The reading thread keeps its own reference to the descriptor, so it can decode without
    // m_deviceLock. The cached fields were looked up in the old descriptor and must go with it.
    if (descriptor != m_nReadDescriptor) {
      m_readDescriptor = m_descriptor;
      m_nReadDescriptor = descriptor;
      m_reportFields.clear();
    }
  }
  if (!device) {
    // Keeps a reading loop from spinning while the box is gone.
    sleepMs(20);
    return false;
  }
  std::vector<std::uint8_t>& buffer = m_readBuffer;
  buffer.resize(length);
  // Taken after m_deviceLock is released, so a slow read does not hold up IsOpen or Close on that
  // lock.
  std::unique_lock<std::mutex> hid(HidLock());
  // A report length of zero counts as a failed read.
  int n = buffer.empty() ? -1 : device->read(buffer.data(), buffer.size(), m_box.readTimeoutMs);
  if (m_bStopRequested) return false;
  if (n > 0) {
    // A short report reads as the descriptor's length with zeros after it.
    std::fill(buffer.begin() + std::min(static_cast<std::ptrdiff_t>(n), std::ssize(buffer)), buffer.end(), 0);
    // Swapping reuses both buffers and leaves the last good report untouched when a read fails.
    m_inputReport.swap(buffer);
    m_nReportDescriptor = m_nReadDescriptor;
    reportId = m_inputReport[0];
    return true;
  }
  // Only a time-out is logged, but a time-out and an error both drop the device. The HID lock is
  // still held, so the log callback must not start a transfer.
  if (n == 0 && !m_box.readTimeoutEvent.empty()) Log(m_box.readTimeoutEvent);
  CloseAfterFailure();
  return false;
}

// Called by the reading thread with its descriptor set. The fields are
// found on the first report of each kind, not on every report.
const OHIDDevice::ReportFields& OHIDDevice::FieldsOf(std::uint16_t reportId, int count, bool withExtra) {
  for (const ReportFields& known : m_reportFields) {
    if (known.reportId == reportId && known.count == count && known.withExtra == withExtra) return known;
  }
  ReportFields entry{reportId, count, withExtra, {}};
  const platform::hid::UsagePlace place = PlaceOf(*m_readDescriptor, ReportType::Input, reportId);
  const std::size_t length = m_readDescriptor->capabilities().inputReportByteLength;
  auto add = [&](int usageOffset) {
    std::uint32_t found = platform::hid::status::SUCCESS;
    const platform::hid::ValueField* field = m_readDescriptor->findUsageValue(
        ReportType::Input, place.usagePage, place.linkCollection,
        static_cast<std::uint16_t>(reportId + usageOffset), static_cast<std::uint8_t>(reportId), found);
    entry.readers.emplace_back(field, found, length);
  };
  for (int i = 0; i < count; ++i) add(i);
  if (withExtra) add(m_box.extraUsageOffset);
  m_reportFields.push_back(std::move(entry));
  return m_reportFields.back();
}

bool OHIDDevice::GetUsageValues(std::uint32_t* values, std::uint32_t* extra, std::uint16_t reportId,
                                int count) {
  // A report read under another descriptor than the current one (the link
  // closed or found its box again since) is not decoded.
  if (!m_readDescriptor || m_nReportDescriptor != m_nReadDescriptor ||
      m_nReportDescriptor != m_nDescriptor.load(std::memory_order_acquire) || m_inputReport.empty() ||
      m_inputReport[0] != reportId) {
    // No message here, since a stale or different report is expected around a reconnect.
    return false;
  }
  const ReportFields& fields = FieldsOf(reportId, count, extra != nullptr);
  const std::span<const std::uint8_t> report = m_inputReport;
  auto read = [&](std::size_t at, std::uint32_t& value) { return fields.readers[at].read(report, value); };
  std::uint32_t status = platform::hid::status::SUCCESS;
  // Stops at the first failure; values before it are already written, so the caller must not use
  // them when the result is false.
  for (int i = 0; i < count && status == platform::hid::status::SUCCESS; ++i) {
    status = read(static_cast<std::size_t>(i), values[i]);
  }
  if (extra != nullptr && status == platform::hid::status::SUCCESS) {
    // The extra reader follows the counted ones; a negative count added none, so it is then at
    // place 0.
    status = read(static_cast<std::size_t>(count > 0 ? count : 0), *extra);
  }
  if (status != platform::hid::status::SUCCESS) {
    ReportDecodeError();
    return false;
  }
  return true;
}

void OHIDDevice::ReportDecodeError() {
  static constexpr const char* kText = "Error in HidP_GetUsageValue";
  if (m_box.decodeErrorBox) {
    platform::messageBox(kText, mb::OKCANCEL | mb::ICONEXCLAMATION);
  } else if (!m_bDecodeErrorLogged.exchange(true)) {
    Log(kText);
    qWarning("%s: a report of the box could not be decoded", kText);
  }
}

bool OHIDDevice::WriteUsageValue(std::uint32_t value, std::uint16_t reportId) {
  if (m_bStopRequested) return false;
  std::shared_ptr<platform::hid::Device> device;
  std::vector<std::uint8_t> report;
  // Starts as an error, so a missing descriptor or an empty output report ends in the message
  // below and not in a write.
  std::uint32_t status = platform::hid::status::INVALID_PREPARSED_DATA;
  {
    std::lock_guard<std::mutex> guard(m_deviceLock);
    device = m_pDevice;
    if (device && m_descriptor && !m_outputReport.empty()) {
      // The report is built in a local copy under m_deviceLock, so the slow write can run without
      // that lock.
      report.assign(m_outputReport.size(), 0);
      report[0] = static_cast<std::uint8_t>(reportId);
      const platform::hid::UsagePlace place = PlaceOf(*m_descriptor, ReportType::Output, reportId);
      status = m_descriptor->setUsageValue(ReportType::Output, place.usagePage, place.linkCollection,
                                           reportId, value, report);
    }
  }
  if (!device) {
    sleepMs(20);
    return false;
  }
  // The HID lock is held from here to the end of the write, and released on every path.
  std::unique_lock<std::mutex> hid(HidLock());
  if (status != platform::hid::status::SUCCESS) {
    char text[64];
    std::snprintf(text, sizeof text, "HID error # %x", status);
    // Released before the message box, which would otherwise block the transfers of other links
    // while it is open.
    hid.unlock();
    platform::messageBox(text, mb::OK | mb::ICONEXCLAMATION);
    return false;
  }
  // The pause is inside the HID lock, so no other transfer can slip in between it and the write.
  sleepMs(m_box.writePauseMs);
  // Cleared so that an old error is not taken for this write's; if it is still zero after a
  // failure, EIO stands in.
  errno = 0;
  // A box that does not take the report within the time-out fails the write
  // (ETIMEDOUT), so a stalled box cannot keep the HID lock.
  if (device->write(report.data(), report.size(), m_box.writeTimeoutMs) >= 0) {
    std::lock_guard<std::mutex> guard(m_deviceLock);
    m_outputReport = report;
    return true;
  }
  int error = errno != 0 ? errno : EIO;
  {
    std::lock_guard<std::mutex> guard(m_deviceLock);
    m_pDevice.reset();
  }
  hid.unlock();
  if (m_bStopRequested) return false;
  // This call asks for the reconnect only after any message box has returned.
  ReportWriteFailure(error);
  StartReconnect();
  return false;
}

// A box that is gone shows its message, or nothing when the text is empty. A time-out on the
// acquisition box goes to the event log; on the encoder box it passes silently.
void OHIDDevice::ReportWriteFailure(int error) {
  if (deviceNotConnected(error)) {
    if (!m_box.notConnectedMessage.empty()) {
      platform::messageBox(m_box.notConnectedMessage, mb::OK | mb::ICONEXCLAMATION);
    }
  } else if (m_box.logWriteErrors) {
    Log(SystemErrorText(error));
  }
}

void OHIDDevice::CloseAfterFailure() {
  {
    std::lock_guard<std::mutex> guard(m_deviceLock);
    m_pDevice.reset();
  }
  if (!m_bStopRequested) StartReconnect();
}

void OHIDDevice::StartReconnect() {
  {
    // Under the wake lock, so a thread that is just ending sees this request
    // (ReconnectLoop checks it before it clears its running mark).
    std::lock_guard<std::mutex> guard(m_wakeLock);
    m_bReconnectWanted = true;
    if (m_bReconnectRunning) return;
    m_bReconnectRunning = true;
  }
  // The running mark was clear, so the old thread is at its end and the join is short. Assigning
  // over a joinable std::thread would terminate the program.
  if (m_reconnectThread.joinable()) m_reconnectThread.join();
  m_reconnectThread = std::thread([this] { ReconnectLoop(); });
}

void OHIDDevice::ReconnectLoop() {
  for (;;) {
    // The first try comes at once and later ones after reconnectPeriodMs, unless Close or
    // RequestStop ends the wait early.
    while (!IsOpen() && !m_bStopRequested) {
      std::uint32_t productId = 0;
      if (!m_bReconnectWanted || Open(m_nVendorId, productId)) break;
      std::unique_lock<std::mutex> guard(m_wakeLock);
      m_wake.wait_for(guard, std::chrono::milliseconds(m_box.reconnectPeriodMs),
                      [this] { return m_bStopRequested || !m_bReconnectWanted; });
    }
    std::lock_guard<std::mutex> guard(m_wakeLock);
    // The box may have gone again between the open and here; a reconnect
    // asked for meanwhile found this thread still running, so go round again.
    if (m_bStopRequested || !m_bReconnectWanted || IsOpen()) {
      m_bReconnectRunning = false;
      return;
    }
  }
}

bool OHIDDevice::Close() {
  {
    std::lock_guard<std::mutex> guard(m_wakeLock);
    // Cleared before the join, or the loop would go on searching and the join would not return
    // while the box is away.
    m_bReconnectWanted = false;
    m_wake.notify_all();
  }
  // Joined before m_deviceLock is taken, because the loop needs that lock to finish. A thread
  // cannot join itself, hence the id check. A box the loop has just opened is dropped below.
  if (m_reconnectThread.joinable() && m_reconnectThread.get_id() != std::this_thread::get_id()) {
    m_reconnectThread.join();
  }
  std::lock_guard<std::mutex> guard(m_deviceLock);
  if (!m_pDevice) return true;
  m_pDevice.reset();
  m_descriptor.reset();
  // A report read before the close now carries an old number, so GetUsageValues refuses it.
  m_nDescriptor.store(m_nDescriptor.load(std::memory_order_relaxed) + 1, std::memory_order_release);
  m_nInputReportLength = 0;
  m_outputReport.clear();
  return true;
}

}  // namespace devices
}  // namespace korvane

/*
 * Runs an FTDI device link with callers sending on their own threads and one reader thread
 * receiving. SendCommand holds m_sendLock while it builds, writes and, if asked, waits; the reader
 * passes whole frames to ProcessReply, which stores values under m_replyLock and wakes the waiting
 * sender through m_eventLock. The first Open starts the reader, and the last Close joins it before
 * freeing the handle. When a read fails, the reader opens a new handle by serial number and swaps
 * it in under m_sendLock.
 */
#include "Fathomel/thickness/CMatTool.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <new>

#include "platform/messagebox/Prompter.h"

namespace fathomel {
namespace {

using namespace std::chrono_literals;

// How long StopReader waits before telling the operator; the join after that has no limit.
constexpr auto kStopGrace = 500ms;
constexpr auto kStopPoll = 50ms;
// Pause before opening a lost unit again, so a gone device is not hammered.
constexpr auto kReconnectPause = 500ms;

void ShowStop(const char* text) { platform::messageBox(text, platform::mb::OK | platform::mb::ICONSTOP); }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  // The sizes are compared first because std::equal would otherwise read past a shorter b. The
  // casts matter because tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

CMatTool::CMatTool(platform::ftdi::Backend* backend) : m_pBackend(backend) {}

CMatTool::~CMatTool() {
  // A close that could not release the handle keeps it: the reader is stopped either way.
  if (m_nRefCount > 0) m_nRefCount = 1;
  // With the count set to 1 this is the last drop, however many references were still held.
  Open(false);
  StopReader();
}

platform::ftdi::Backend& CMatTool::Backend() const {
  // Looked up on each call, so constructing the global theMatTool at start-up does not touch the
  // process's backend.
  return m_pBackend != nullptr ? *m_pBackend : platform::ftdi::backend();
}

bool CMatTool::IsOpen() const {
  // A command waiting for its reply holds this lock, so the call can block for that long.
  std::lock_guard<std::recursive_mutex> guard(m_sendLock);
  return m_hDevice != nullptr;
}

bool CMatTool::Open(bool open) {
  if (!open) return Close();
  if (IsOpen()) {
    ++m_nRefCount;
    return true;
  }
  return OpenDevice();
}

std::string CMatTool::GetSerialByIndex(std::size_t index,
                                       const std::vector<platform::ftdi::DeviceInfo>& devices) const {
  return index < devices.size() ? devices[index].serialNumber : std::string();
}

bool CMatTool::OpenDevice() {
  // An open while the operator is still choosing (the 200 ms step goes on
  // under a modal dialog) declines rather than showing a second dialog.
  if (m_bChoosing.exchange(true)) return false;
  const std::vector<platform::ftdi::DeviceInfo> devices = Backend().enumerate();
  std::vector<std::string> serials;
  for (std::size_t i = 0; i < devices.size(); ++i) {
    if (SameIgnoringCase(devices[i].description, kDescription))
      serials.push_back(GetSerialByIndex(i, devices));
  }
  // A single match is taken without asking. With several, an empty choice clears the serial number
  // and the open is declined below, while Cancel leaves an earlier serial number in place.
  if (serials.size() == 1) {
    m_strSerialNumber = serials.front();
  } else if (serials.size() > 1 && m_chooser) {
    if (std::optional<std::string> chosen = m_chooser(serials)) m_strSerialNumber = *chosen;
  }
  const bool found = !serials.empty();
  // Cleared ahead of the early returns, or one declined open would block later ones.
  m_bChoosing = false;
  if (!found || m_strSerialNumber.empty()) return false;
  std::unique_ptr<platform::ftdi::Device> device = Backend().open(m_strSerialNumber);
  if (!device) return false;
  {
    std::lock_guard<std::recursive_mutex> guard(m_sendLock);
    m_hDevice = std::move(device);
  }
  ++m_nRefCount;
  // The handle must be in place by now, since the reader dereferences it at once.
  StartReader();
  return true;
}

bool CMatTool::Close() {
  // The count never goes below 0: a close without an open only makes sure all is closed.
  std::int32_t count = m_nRefCount;
  // A failed exchange reloads count, so it ends as the value before the drop: 2 means one
  // reference remains and the unit stays open, while 1 or 0 goes on to close.
  while (count > 0 && !m_nRefCount.compare_exchange_weak(count, count - 1)) {
  }
  if (count > 1) return true;
  // Must come before m_sendLock is taken: the reader may need that lock in Reconnect, and joining
  // it while holding the lock would deadlock.
  StopReader();
  std::lock_guard<std::recursive_mutex> guard(m_sendLock);
  if (!m_hDevice) return true;
  m_hDevice->purge();
  // On failure the handle is kept, so another close can try again with the count already at 0.
  if (!m_hDevice->close()) {
    ShowStop("Error closing LTD usb box handle");
    return false;
  }
  m_hDevice.reset();
  return true;
}

void CMatTool::StartReader() {
  StopReader();  // a reader left from a handle that would not close
  m_bRunning = true;
  {
    std::lock_guard<std::mutex> guard(m_eventLock);
    m_bStop = false;
  }
  // Set here and not in the thread, so that a stop arriving before the thread has run still waits
  // for it.
  m_bReaderActive = true;
  m_readerThread = std::thread([this] { ReaderThread(); });
}

void CMatTool::StopReader() {
  if (!m_readerThread.joinable()) return;
  m_bRunning = false;
  {
    // Although m_bStop is atomic, it is set under the lock so that a waiter between testing it and
    // going to sleep cannot miss the notification.
    std::lock_guard<std::mutex> guard(m_eventLock);
    m_bStop = true;
  }
  m_eventChanged.notify_all();
  const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
  while (m_bReaderActive && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(kStopPoll);
  if (m_bReaderActive) ShowStop("Problem stopping thread.");
  // Joined in any case: the handle must outlive every read of the reader.
  m_readerThread.join();
}

bool CMatTool::ReadExact(std::uint8_t* buffer, std::size_t length) {
  using platform::ftdi::ReadResult;
  const ReadResult result = platform::ftdi::readExact(*m_hDevice, buffer, length, m_bStop);
  // Even after a successful reconnection this read counts as failed: the frame under way is lost
  // and the reader hunts for a new header.
  if (result == ReadResult::Failed) Reconnect();
  return result == ReadResult::Complete;
}

// The handle failed: the unit was unplugged. Wait, then open it again by its
// serial number; until then every read of the old handle fails.
void CMatTool::Reconnect() {
  {
    std::unique_lock<std::mutex> guard(m_eventLock);
    // Waiting on the event instead of sleeping lets a stop end the pause at once.
    if (m_eventChanged.wait_for(guard, kReconnectPause, [this] { return m_bStop.load(); })) return;
  }
  std::unique_ptr<platform::ftdi::Device> device = Backend().open(m_strSerialNumber);
  // The old handle stays, its next read fails and leads back here, so attempts repeat after each
  // pause.
  if (!device) return;
  std::lock_guard<std::recursive_mutex> guard(m_sendLock);
  m_hDevice->close();
  m_hDevice = std::move(device);
  // Counted once the new handle is in place, so a set-up sent on seeing the new count goes to that
  // handle.
  ++m_nReconnections;
}

void CMatTool::ReaderThread() {
  ThicknessFrameReader reader(
      [this](std::uint8_t* buffer, std::size_t length) { return ReadExact(buffer, length); });
  while (m_bRunning && !m_bStop) {
    ThicknessFrame frame;
    if (!reader.FindHeader(frame)) continue;
    // Stored before the payload is read, so it also reflects frames whose payload never completed.
    m_nLastFrameLength = frame.m_nLength;
    if (reader.ReadPayload(frame)) ProcessReply(frame);
  }
  m_bReaderActive = false;
}

void CMatTool::ProcessReply(const ThicknessFrame& frame) {
  switch (frame.m_nCode) {
    case kReplyName:
      OnNameReply(frame.m_payload);
      break;
    case kReplyReading:
      OnReadingReply(frame.m_payload);
      break;
    case kReplyStatus:
      OnStatusReply(frame.m_payload);
      break;
    default:
      break;
  }
  // Signalled after the values are stored, so the woken sender already finds the new ones.
  if (frame.m_nCode == m_nAwaitedReply) {
    {
      std::lock_guard<std::mutex> guard(m_eventLock);
      m_bReplyArrived = true;
    }
    m_eventChanged.notify_all();
  }
}

// The text up to its zero or the payload's end, at most 127 characters.
void CMatTool::OnNameReply(const std::vector<std::uint8_t>& payload) {
  const auto end = std::find(payload.begin(), payload.end(), 0);
  const std::size_t length = std::min<std::size_t>(end - payload.begin(), m_szName.size() - 1);
  std::lock_guard<std::mutex> guard(m_replyLock);
  if (length > 0) std::memcpy(m_szName.data(), payload.data(), length);  // an empty payload has no data()
  m_szName[length] = '\0';
}

// A reading reply shorter than its float and flag is dropped.
void CMatTool::OnReadingReply(const std::vector<std::uint8_t>& payload) {
  if (payload.size() < 5) return;
  // One lock covers value and unit flag, so GetReading cannot pair them from different replies.
  // Bytes 40 20 00 00 01 give 2.5 with the inch flag set.
  std::lock_guard<std::mutex> guard(m_replyLock);
  m_fReading = ThicknessFrame::FromBigEndianFloat(payload.data());
  m_bInch = payload[4];
}

void CMatTool::OnStatusReply(const std::vector<std::uint8_t>& payload) {
  if (payload.empty()) return;
  std::lock_guard<std::mutex> guard(m_replyLock);
  m_nStatus = payload[0];
}

void CMatTool::GetReading(float& reading, bool& inch) const {
  std::lock_guard<std::mutex> guard(m_replyLock);
  // Zero and not inch until the first reading arrives; closing the unit does not reset them.
  reading = m_fReading;
  inch = m_bInch != 0;
}

std::string CMatTool::GetName() const {
  std::lock_guard<std::mutex> guard(m_replyLock);
  return m_szName.data();
}

std::uint8_t CMatTool::GetStatus() const {
  std::lock_guard<std::mutex> guard(m_replyLock);
  return m_nStatus;
}

bool CMatTool::SendCommand(std::uint8_t code, const std::uint8_t* payload, std::size_t length,
                           std::uint32_t awaitedReply, std::uint32_t timeoutMs) {
  std::lock_guard<std::recursive_mutex> guard(m_sendLock);
  if (!m_hDevice) return false;
  std::optional<std::vector<std::uint8_t>> frame;
  try {
    frame = ThicknessFrame::Build(code, payload, length);
  } catch (const std::bad_alloc&) {
    ShowStop("Insufficent memory for this operation.");
    return false;
  }
  return frame && WriteFrame(*frame, awaitedReply, timeoutMs);
}

bool CMatTool::WriteFrame(const std::vector<std::uint8_t>& frame, std::uint32_t awaitedReply,
                          std::uint32_t timeoutMs) {
  // The code is set and the flag cleared before writing, so that a very quick reply is not missed.
  m_nAwaitedReply = awaitedReply;
  if (awaitedReply != 0) {
    std::lock_guard<std::mutex> guard(m_eventLock);
    m_bReplyArrived = false;
  }
  if (!platform::ftdi::writeAll(*m_hDevice, frame.data(), frame.size())) return false;
  // Code 0 means no wait, so kReplyName, which is 0, cannot be awaited.
  if (awaitedReply == 0 || timeoutMs == 0) return true;
  return WaitForReply(timeoutMs);
}

bool CMatTool::WaitForReply(std::uint32_t timeoutMs) {
  std::unique_lock<std::mutex> guard(m_eventLock);
  const bool ended = m_eventChanged.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                             [this] { return m_bReplyArrived || m_bStop; });
  // A stop also ends the wait; without a reply that gives false and no message.
  if (ended) return m_bReplyArrived;
  // Released before the modal message, which would otherwise block the reader and StopReader on
  // this lock.
  guard.unlock();
  ShowStop("Timed out waiting for tool reply.");
  return false;
}

void CMatTool::SendCommand1() { SendCommand(kCommandStart, nullptr, 0, 0, 0); }

bool CMatTool::SetSampleSpeed(std::uint8_t speed) {
  // True means only that the frame was written; no reply is awaited.
  return SendCommand(kCommandSampleSpeed, &speed, 1, 0, 0);
}

CMatTool theMatTool;

}  // namespace fathomel

#pragma once
// The link to the line-thickness unit, an FTDI device known by its
// description: finds it (asking the operator to choose among several by
// serial number), opens it reference-counted, runs a reader thread that hunts
// reply frames and keeps the latest values, and sends command frames.

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Fathomel/thickness/ThicknessFrame.h"
#include "platform/ftdi/FtdiBackend.h"

namespace fathomel {

// Reply codes of the unit.
enum ThicknessReply : std::uint8_t { kReplyName = 0, kReplyReading = 1, kReplyStatus = 2 };
// Command codes to the unit.
enum ThicknessCommand : std::uint8_t { kCommandStart = 1, kCommandSampleSpeed = 3 };

class CMatTool {
 public:
  static constexpr const char* kDescription = "Vessikon Caliprex";
  // Offered the serial numbers of several units; the chosen one, "" for OK
  // with none selected, nullopt for Cancel.
  using SerialChooser = std::function<std::optional<std::string>(const std::vector<std::string>& serials)>;

  // `backend` nullptr: the process's FTDI backend.
  explicit CMatTool(platform::ftdi::Backend* backend = nullptr);
  ~CMatTool();
  CMatTool(const CMatTool&) = delete;
  CMatTool& operator=(const CMatTool&) = delete;

  // true: adds a reference, opening the unit when it is closed; returns
  // whether it is open. false: drops a reference and closes the unit when
  // none is left; false only when the handle could not be closed.
  bool Open(bool open);
  bool SendCommand(std::uint8_t code, const std::uint8_t* payload, std::size_t length,
                   std::uint32_t awaitedReply, std::uint32_t timeoutMs);
  void SendCommand1();
  bool SetSampleSpeed(std::uint8_t speed);

  // The latest values the reader stored.
  void GetReading(float& reading, bool& inch) const;
  std::string GetName() const;
  std::uint8_t GetStatus() const;
  std::uint32_t GetLastFrameLength() const { return m_nLastFrameLength; }
  bool IsOpen() const;
  // Counts the times the reader opened the unit again after its handle
  // failed: a unit that comes back starts afresh and needs its set-up again.
  std::uint32_t Reconnections() const { return m_nReconnections.load(); }
  std::int32_t GetReferenceCount() const { return m_nRefCount; }
  std::string GetSerialNumber() const { return m_strSerialNumber; }
  const std::string& GetModel() const { return m_strModel; }
  const std::string& GetVersion() const { return m_strVersion; }

  // What shows the operator the serial numbers of several units (the selection dialog).
  void SetSerialChooser(SerialChooser chooser) { m_chooser = std::move(chooser); }
  // What the reader does with one whole frame: stores a reply it knows and
  // signals a sender waiting for its code.
  void ProcessReply(const ThicknessFrame& frame);

 private:
  platform::ftdi::Backend& Backend() const;
  std::string GetSerialByIndex(std::size_t index,
                               const std::vector<platform::ftdi::DeviceInfo>& devices) const;
  bool OpenDevice();
  bool Close();
  void StartReader();
  void StopReader();
  void ReaderThread();
  bool ReadExact(std::uint8_t* buffer, std::size_t length);
  void Reconnect();
  bool WriteFrame(const std::vector<std::uint8_t>& frame, std::uint32_t awaitedReply,
                  std::uint32_t timeoutMs);
  bool WaitForReply(std::uint32_t timeoutMs);
  void OnNameReply(const std::vector<std::uint8_t>& payload);
  void OnReadingReply(const std::vector<std::uint8_t>& payload);
  void OnStatusReply(const std::vector<std::uint8_t>& payload);

  platform::ftdi::Backend* m_pBackend;
  SerialChooser m_chooser;
  std::atomic<bool> m_bChoosing{false};

  std::array<char, 128> m_szName{};
  float m_fReading = 0;
  std::uint8_t m_bInch = 0;
  std::uint8_t m_nStatus = 0;
  std::atomic<std::uint32_t> m_nLastFrameLength{0};
  std::atomic<std::uint32_t> m_nReconnections{0};
  std::unique_ptr<platform::ftdi::Device> m_hDevice;
  std::string m_strSerialNumber;
  std::string m_strModel = "QB27-T45";
  std::string m_strVersion = "V1.0Sim";
  mutable std::mutex m_replyLock;
  // Held for one whole command send, and while the reader swaps a lost handle.
  mutable std::recursive_mutex m_sendLock;
  std::atomic<std::int32_t> m_nRefCount{0};
  std::atomic<bool> m_bRunning{false};
  std::thread m_readerThread;
  std::atomic<bool> m_bReaderActive{false};
  // The stop and reply events.
  std::mutex m_eventLock;
  std::condition_variable m_eventChanged;
  std::atomic<bool> m_bStop{false};
  bool m_bReplyArrived = false;
  std::atomic<std::uint32_t> m_nAwaitedReply{0};
};

// The process's one link, used by the document and the windows.
extern CMatTool theMatTool;

}  // namespace fathomel

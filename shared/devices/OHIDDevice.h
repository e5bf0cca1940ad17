#pragma once
// The link to one of the suite's USB boxes: finds it by vendor id, reads its
// input reports and writes its output reports with bounded waits, decodes and
// encodes usage values, and reconnects on its own after the box went away.
// What differs from box to box comes with its description. Every read and
// write of every link in the process is serialised by one HID lock.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/hid/HidBackend.h"
#include "platform/hid/HidReportDescriptor.h"
#include "shared/devices/HidBoxDescription.h"

namespace korvane {
inline namespace devices {

class OHIDDevice {
 public:
  using EventLog = std::function<void(const std::string&)>;

  // `eventLog` receives the lines the program writes to its event file.
  explicit OHIDDevice(HidBoxDescription box, EventLog eventLog = {},
                      platform::hid::Backend* backend = nullptr);
  ~OHIDDevice();
  OHIDDevice(const OHIDDevice&) = delete;
  OHIDDevice& operator=(const OHIDDevice&) = delete;

  bool Open(std::uint32_t vendorId, std::uint32_t& productId);
  std::shared_ptr<platform::hid::Device> FindDevice(std::uint32_t vendorId, std::uint32_t& productId);
  bool ReadCapabilities(platform::hid::Device& device);
  // One thread reads: ReadInputReport and GetUsageValues, which decodes the
  // report that thread read last, are called by that thread alone.
  bool ReadInputReport(std::uint16_t& reportId);
  bool GetUsageValues(std::uint32_t* values, std::uint32_t* extra, std::uint16_t reportId, int count);
  bool WriteUsageValue(std::uint32_t value, std::uint16_t reportId);
  void StartReconnect();
  bool Close();

  // Whether the box is connected (the device handle is set).
  bool IsOpen() const;
  // The product id of the box the last open found (the first or a reconnect's).
  std::uint32_t ProductId() const { return m_nProductId.load(); }
  // Ends every wait and refuses further I/O; final.
  void RequestStop();
  bool StopRequested() const { return m_bStopRequested.load(); }
  bool ReconnectRunning() const { return m_bReconnectRunning.load(); }

 private:
  void ReconnectLoop();
  void CloseAfterFailure();
  void ReportWriteFailure(int error);
  void ReportDecodeError();
  void Log(const std::string& text) const;
  static platform::hid::UsagePlace PlaceOf(const platform::hid::ReportDescriptor& descriptor,
                                           platform::hid::ReportType type, std::uint16_t reportId);

  // The fields GetUsageValues reads for one report id, usage count and
  // extra value, found once per descriptor (each field, or the status that
  // finding it gave).
  struct ReportFields {
    std::uint16_t reportId = 0;
    int count = 0;
    bool withExtra = false;
    std::vector<platform::hid::UsageValueReader> readers;
  };
  const ReportFields& FieldsOf(std::uint16_t reportId, int count, bool withExtra);

  static std::mutex& HidLock();

  const HidBoxDescription m_box;
  EventLog m_eventLog;
  platform::hid::Backend* m_pBackend;
  std::uint32_t m_nVendorId = 0;
  std::atomic<std::uint32_t> m_nProductId{0};  // set by every open, the reconnect thread's too
  std::atomic<bool> m_bStopRequested{false};
  std::atomic<bool> m_bDecodeErrorLogged{false};
  std::atomic<bool> m_bReconnectWanted{false};
  std::atomic<bool> m_bReconnectRunning{false};
  std::thread m_reconnectThread;
  std::mutex m_wakeLock;
  std::condition_variable m_wake;

  // The reading thread's own: the descriptor as its last read found it (so a
  // report is decoded without the device lock), the fields found in it, the
  // last report and the descriptor it was read under, and the buffer of the
  // next read (the two trade places, so no report allocates).
  std::shared_ptr<const platform::hid::ReportDescriptor> m_readDescriptor;
  std::uint64_t m_nReadDescriptor = 0;
  std::vector<ReportFields> m_reportFields;
  std::vector<std::uint8_t> m_inputReport;
  std::uint64_t m_nReportDescriptor = 0;
  std::vector<std::uint8_t> m_readBuffer;

  mutable std::mutex m_deviceLock;  // guards the fields below
  std::shared_ptr<platform::hid::Device> m_pDevice;
  std::shared_ptr<const platform::hid::ReportDescriptor> m_descriptor;
  // Counts the descriptors set and cleared; changed under the lock, read
  // without it by a decode, which refuses a report of an earlier descriptor.
  std::atomic<std::uint64_t> m_nDescriptor{0};
  std::size_t m_nInputReportLength = 0;
  std::vector<std::uint8_t> m_outputReport;
};

}  // namespace devices
}  // namespace korvane

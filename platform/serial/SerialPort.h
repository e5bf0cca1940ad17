#pragma once
// One open serial device, used the way the suite used a COM port: opened for
// reading and writing by this process alone, set from the stored DCB,
// written with a bound on the time a write may take and a stop event that
// ends it at once. Nothing here blocks without a time-out.

#include <chrono>
#include <filesystem>
#include <string_view>

#include "platform/serial/DcbTermios.h"

namespace platform {
inline namespace serial {

class SerialStopEvent;

class SerialPort {
 public:
  enum class WriteResult { Written, TimedOut, Stopped, Failed };

  SerialPort() = default;
  ~SerialPort() { close(); }
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // 0, or the errno of the failure: ENOENT for a device that is not there,
  // EBUSY when another process holds it, ENOTTY for a file that is no terminal.
  int open(const std::filesystem::path& device);
  // Sets the line from the DCB (SetCommState): 0, EINVAL for settings no
  // port takes, or the errno of tcsetattr. The DTR and RTS lines follow the
  // DCB where the device has them.
  int configure(const DcbRecord& dcb);
  // Writes every byte, unless the stop event is set or `timeout` passes first.
  // Failed: the device is gone or broken (an unplugged adapter gives EIO or
  // ENXIO, a hang-up EIO); lastError() tells which.
  WriteResult write(std::string_view bytes, std::chrono::milliseconds timeout, const SerialStopEvent* stop);
  int lastError() const { return lastError_; }
  // Drops what was received and not yet read (PurgeComm with receive clear).
  void purgeReceive();
  void close();
  bool isOpen() const { return fd_ >= 0; }

 private:
  void setModemLines(const SerialLine& line);

  WriteResult fail(int error);

  int fd_ = -1;
  int lastError_ = 0;
};

}  // namespace serial
}  // namespace platform

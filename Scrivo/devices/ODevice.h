#pragma once
// A channel device turns one configured channel of the logger into an
// engineering value: it loads its calibration file, reads the raw
// acquisition record of its box, damps the input through its channel
// descriptor and applies its calibration.
//
// Threads: the per-sample step calls GetValue (and the flow device's
// GetRateAndVolume) from the user-interface, recording, text, serial and pipe
// threads, while the template merge reloads on the user-interface thread.
// Every use of the calibration values and the input descriptor, and every
// load that replaces them, holds the device lock, so a value is always
// computed from one consistent calibration (the flow device publishes its
// calibration whole under the lock and its samples copy it without). The
// lock is re-entrant.

#include <functional>
#include <mutex>
#include <string>

namespace scrivo {

// Where a device writes its event-file lines ("Read Calib Template:<path>").
using DeviceEventLog = std::function<void(const std::string&)>;

class ODevice {
 public:
  static constexpr const char* kCalibrationReadEvent = "Read Calib Template:";

  explicit ODevice(DeviceEventLog eventLog = {});
  virtual ~ODevice();
  ODevice(const ODevice&) = delete;
  ODevice& operator=(const ODevice&) = delete;

  // Reads the calibration file m_strCalFile and opens the raw blocks; the
  // result is that of opening the first raw block. The base does nothing.
  virtual bool LoadCalibration();
  // Closes the raw-block mappings; the base does nothing.
  virtual void Close();
  // The current value; 0.0 when the device cannot compute one.
  virtual double GetValue();
  // A flow meter's rate (m3/s) and volume (m3); false, with both left as
  // they were, for a device that measures no flow.
  virtual bool GetRateAndVolume(double& rate, double& volume);

  void SetEventLog(DeviceEventLog eventLog);

  // The calibration file's stored path; set by the template merge before
  // each LoadCalibration (on the user-interface thread).
  std::string m_strCalFile;

 protected:
  // Writes "Read Calib Template:" followed by the calibration path.
  void LogCalibrationRead() const;

  mutable std::recursive_mutex m_lock;  // the device lock

 private:
  DeviceEventLog m_eventLog;
};

}  // namespace scrivo

#pragma once
// A channel device that gives a set value and records what is asked of it,
// and a factory of them that remembers what it made.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "Scrivo/channels/ChannelSettings.h"
#include "Scrivo/devices/ODevice.h"

namespace scrivo::test {

struct DeviceLog {
  int created = 0;
  int closed = 0;
  int destroyed = 0;
  std::vector<std::string> loaded;  // the paths of the loads, in order
};

class FakeDevice : public ODevice {
 public:
  FakeDevice(int kind, DeviceLog& log) : kind_(kind), log_(log) { ++log_.created; }
  ~FakeDevice() override { ++log_.destroyed; }

  bool LoadCalibration() override {
    log_.loaded.push_back(m_strCalFile);
    return true;
  }
  void Close() override { ++log_.closed; }
  double GetValue() override {
    ++calls_;
    return value_;
  }

  int kind() const { return kind_; }
  int calls() const { return calls_; }
  void setValue(double value) { value_ = value; }

 private:
  int kind_;
  DeviceLog& log_;
  double value_ = 0.0;
  std::atomic<int> calls_ = 0;
};

inline ChannelSettings::DeviceFactory fakeDevices(DeviceLog& log) {
  return [&log](int kind) -> std::unique_ptr<ODevice> { return std::make_unique<FakeDevice>(kind, log); };
}

inline FakeDevice& fakeOf(const DATASETTINGS_T& entry) { return dynamic_cast<FakeDevice&>(*entry.pDevice); }

}  // namespace scrivo::test

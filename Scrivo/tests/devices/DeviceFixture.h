#pragma once
// What the device tests share: the two raw blocks written as a box would
// write them, and stored paths for calibration files below the test's drive C:.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/files/WindowsPath.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/channels/OBasicData.h"
#include "shared/records/RawAcquisitionRecord.h"

namespace scrivo::test {

// The raw blocks of instances 0 (channels 1 to 4) and 2 (channels 5 to 8).
class FakeRawBlocks {
 public:
  FakeRawBlocks() : firstBlock_(0), secondBlock_(2) {
    firstBlock_.Create();
    secondBlock_.Create();
    Publish();
  }

  // Writes `first` and `second` into their blocks.
  void Publish() {
    firstBlock_.Write(first);
    secondBlock_.Write(second);
  }

  // The record that holds channel `channel` (1 to 8), and the channel's index in it.
  korvane::RawAcquisitionRecord& RecordOf(int channel) { return channel < 5 ? first : second; }
  static int IndexOf(int channel) { return (channel - 1) % 4; }

  // Sets a channel's analog input and last-period count, and publishes.
  void SetInput(int channel, float volts, std::uint32_t count) {
    RecordOf(channel).analog[IndexOf(channel)] = volts;
    RecordOf(channel).count[IndexOf(channel)] = count;
    Publish();
  }

  korvane::RawAcquisitionRecord first{};
  korvane::RawAcquisitionRecord second{};

 private:
  korvane::CSharedUnprocessedKorvane firstBlock_;
  korvane::CSharedUnprocessedKorvane secondBlock_;
};

// The first value of a new device loaded from the calibration file `calFile`.
template <class Device>
double FirstValue(const std::string& calFile, const std::string& what) {
  Device device;
  device.m_strCalFile = calFile;
  EXPECT_TRUE(device.LoadCalibration()) << what;
  return device.GetValue();
}

// A stored path for a calibration file of this test; its folder exists.
inline std::string CalibrationPath(const std::string& fileName) {
  const std::string folder = "C:\\Vessikon\\Korvane\\Calibration\\Devices";
  std::filesystem::create_directories(platform::nativePath(folder));
  return folder + "\\" + fileName;
}

// The rate a counter input reads for `counts` in one counter period.
inline double CountRate(std::uint32_t counts) { return counts / korvane::kCounterPeriodSeconds; }

}  // namespace scrivo::test

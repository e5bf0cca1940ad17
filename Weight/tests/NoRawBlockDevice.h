#pragma once
// A weight device whose raw block can be neither created nor opened.

#include <string>

#include "Weight/OWeightDevice.h"

namespace heftor::test {

class NoRawBlockDevice : public OWeightDevice {
 public:
  explicit NoRawBlockDevice(std::string calibrationPath)
      : OWeightDevice([path = std::move(calibrationPath)] { return path; }) {}
  bool SetTransducer(const korvane::OLoadCell&, bool) override { return false; }
};

}  // namespace heftor::test

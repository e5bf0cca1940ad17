#pragma once
// A second kind of box for the HID tests, shaped like the depth panel's
// encoder box: vendor 0xF0F0, input reports 0x20 and 0x80 (a 32-bit counter
// at the report's usage and an 8-bit sequence number at usage + 0x10),
// output reports 0x20 and 0x80 (a 32-bit preset). Scripts give its reports
// raw ("report ...").

#include <memory>

#include "platform/hid/EncoderBoxModel.h"
#include "platform/hid/FakeBoxModel.h"
#include "platform/hid/ScriptedHidDevice.h"
#include "testsupport/ByteBuilder.h"

namespace korvane::test {

inline constexpr const char* kCounterBoxPath = "fake:counter-box";

inline Bytes counterBoxDescriptor() { return platform::hid::EncoderBoxModel::encoderDescriptor(); }

// The scripted box; `encoders` is its product id.
inline std::shared_ptr<platform::hid::ScriptedHidDevice> makeCounterBox(std::uint16_t encoders = 2) {
  platform::hid::DeviceInfo info{kCounterBoxPath,           0xF0F0, encoders, 0x0100, "Korvane",
                                 "Counter box (simulated)", ""};
  return std::make_shared<platform::hid::ScriptedHidDevice>(
      std::make_shared<platform::hid::PlainBoxModel>(info, counterBoxDescriptor()));
}

// One input report of the box.
inline Bytes counterBoxReport(std::uint8_t id, std::uint32_t count, std::uint8_t sequence) {
  return ByteBuilder().u8(id).u32(count).u8(sequence).bytes;
}

}  // namespace korvane::test

#pragma once
// A second kind of box for the HID tests, shaped like the depth panel's
// encoder box: vendor 0xF0F0, input reports 0x20 and 0x80 (a 32-bit counter
// at the report's usage and an 8-bit sequence number at usage + 0x10),
// output reports 0x20 and 0x80 (a 32-bit preset). Scripts give its reports
// raw ("report ...").

#include <memory>

#include "platform/hid/FakeBoxModel.h"
#include "platform/hid/ScriptedHidDevice.h"
#include "testsupport/ByteBuilder.h"

namespace korvane::test {

inline constexpr const char* kCounterBoxPath = "fake:counter-box";

inline Bytes counterBoxDescriptor() {
  Bytes d{0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01};  // vendor page, usage 1, application collection
  for (std::uint8_t id : {0x20, 0x80}) {
    const std::uint8_t sequence = static_cast<std::uint8_t>(id + 0x10);
    Bytes report{0x85, id,                                             // report id
                 0x09, id,       0x75, 0x20, 0x95, 0x01, 0x81, 0x02,   // counter: 1 x 32 bits, input
                 0x09, sequence, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02,   // sequence: 1 x 8 bits, input
                 0x09, id,       0x75, 0x20, 0x95, 0x01, 0x91, 0x02};  // preset: 1 x 32 bits, output
    d.insert(d.end(), report.begin(), report.end());
  }
  d.push_back(0xC0);
  return d;
}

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

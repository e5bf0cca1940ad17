#pragma once
// Where the processing step puts each channel kind's value in a data type's
// sample record, read off the data type's layout (shared/records): a device
// value's field, a flow device's rate and volume fields, or, for Depth and
// Speed, the field the reader filled from the depth block. A kind with no
// field is not mapped in that data type.

#include <cstdint>

#include "Scrivo/channels/ChannelKind.h"
#include "shared/records/DataTypeLayout.h"

namespace scrivo {

// What a pass does for an entry of the kind.
enum class ChannelAction : std::uint8_t {
  None,        // not mapped in the data type: nothing
  Stamp,       // Date, Time: the record's code and time stamp
  FromRecord,  // Depth, Speed: the field the reader filled
  Rate,        // Rate, Rate2: the rate its volume channel computed in this pass
  Flow,        // Volume, Volume2: the flow device's rate and volume (an enabled entry with a device)
  Device,      // the device's value (an enabled entry with a device)
};

struct ChannelFields {
  ChannelAction action = ChannelAction::None;
  int rateSlot = 0;                             // Rate and Flow: which of the pass's two rates
  const korvane::FieldLayout* value = nullptr;  // a device's value; Depth's and Speed's source
  const korvane::FieldLayout* rate = nullptr;  // a volume kind's rate, or a rate kind's (mapped, not written)
  const korvane::FieldLayout* volume = nullptr;  // a volume kind's volume

  // The field the text and serial outputs write for the kind: the value of a
  // device, Depth or Speed, a rate kind's rate, a volume kind's volume;
  // nullptr for Date, Time and a kind the data type does not fill.
  const korvane::FieldLayout* Shown() const {
    switch (action) {
      case ChannelAction::FromRecord:
      case ChannelAction::Device:
        return value;
      case ChannelAction::Rate:
        return rate;
      case ChannelAction::Flow:
        return volume;
      default:
        return nullptr;
    }
  }
};

// The fields of every kind in one data type, built once.
class ChannelFieldMap {
 public:
  // The data type's map (normalised).
  static const ChannelFieldMap& Of(int dataType);

  // An empty map for a kind outside 0 to 18.
  const ChannelFields& operator[](int kind) const {
    return IsValidChannelKind(kind) ? m_kinds[kind] : m_none;
  }

 private:
  friend struct ChannelFieldMaps;
  ChannelFields m_kinds[kChannelKindCount];
  ChannelFields m_none;
};

}  // namespace scrivo

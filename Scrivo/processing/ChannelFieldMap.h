#pragma once
// Where the processing step puts each channel kind's value in a data type's
// sample record, read off the data type's layout (shared/records): a device
// value's field, a flow device's rate and volume fields, or, for Depth and
// Speed, the field the reader filled from the depth block. A kind with no
// field is not mapped in that data type.

#include "Scrivo/channels/ChannelKind.h"
#include "shared/records/DataTypeLayout.h"

namespace scrivo {

struct ChannelFields {
  const korvane::FieldLayout* value = nullptr;  // a device's value; Depth's and Speed's source
  const korvane::FieldLayout* rate = nullptr;  // a volume kind's rate, or a rate kind's (mapped, not written)
  const korvane::FieldLayout* volume = nullptr;  // a volume kind's volume
  bool IsMapped() const { return value || rate || volume; }
};

// The fields of `kind` in `dataType` (normalised); an empty map for a kind outside 0 to 18.
const ChannelFields& ChannelFieldsOf(int dataType, int kind);

}  // namespace scrivo

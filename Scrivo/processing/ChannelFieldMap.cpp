#include "Scrivo/processing/ChannelFieldMap.h"

#include <array>

namespace scrivo {
namespace {

using korvane::FieldLayout;
using korvane::FieldSource;

const FieldLayout* FieldFrom(const korvane::DataTypeLayout& layout, FieldSource source, int index,
                             korvane::Unit unit) {
  for (const FieldLayout& field : layout.fields) {
    if (field.source != source) continue;
    if (source == FieldSource::Channel && (field.index != index || field.unit != unit)) continue;
    return &field;
  }
  return nullptr;
}

// Any Channel field of the kind, whatever its unit.
const FieldLayout* ChannelFieldOfKind(const korvane::DataTypeLayout& layout, int kind) {
  for (const FieldLayout& field : layout.fields) {
    if (field.source == FieldSource::Channel && field.index == kind) return &field;
  }
  return nullptr;
}

ChannelFields FieldsOf(const korvane::DataTypeLayout& layout, int kind) {
  using korvane::Unit;
  ChannelFields fields;
  if (kind == kKindDepth) {
    fields.value = FieldFrom(layout, FieldSource::PrimaryDepth, 0, {});
  } else if (kind == kKindSpeed) {
    fields.value = FieldFrom(layout, FieldSource::PrimarySpeed, 0, {});
  } else if (VolumeKindOfRate(kind) >= 0) {
    fields.rate = FieldFrom(layout, FieldSource::Channel, VolumeKindOfRate(kind), Unit::CubicMetrePerSecond);
  } else if (DeviceClassOf(kind) == DeviceClass::Flow) {
    fields.rate = FieldFrom(layout, FieldSource::Channel, kind, Unit::CubicMetrePerSecond);
    fields.volume = FieldFrom(layout, FieldSource::Channel, kind, Unit::CubicMetre);
  } else if (DeviceClassOf(kind) != DeviceClass::None) {
    fields.value = ChannelFieldOfKind(layout, kind);
  }
  return fields;
}

using KindMap = std::array<ChannelFields, kChannelKindCount>;

std::array<KindMap, korvane::kDataTypeCount> BuildMaps() {
  std::array<KindMap, korvane::kDataTypeCount> maps{};
  for (int dataType = 0; dataType < korvane::kDataTypeCount; ++dataType) {
    for (int kind = 0; kind < kChannelKindCount; ++kind) {
      maps[dataType][kind] = FieldsOf(korvane::DataTypeLayoutOf(dataType), kind);
    }
  }
  return maps;
}

}  // namespace

const ChannelFields& ChannelFieldsOf(int dataType, int kind) {
  static const std::array<KindMap, korvane::kDataTypeCount> maps = BuildMaps();
  static const ChannelFields none;
  if (!IsValidChannelKind(kind)) return none;
  return maps[korvane::NormaliseDataType(dataType)][kind];
}

}  // namespace scrivo

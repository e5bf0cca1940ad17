#include "Scrivo/processing/ChannelFieldMap.h"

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

}  // namespace

struct ChannelFieldMaps {
  ChannelFieldMap byDataType[korvane::kDataTypeCount];

  ChannelFieldMaps() {
    for (int dataType = 0; dataType < korvane::kDataTypeCount; ++dataType) {
      for (int kind = 0; kind < kChannelKindCount; ++kind) {
        byDataType[dataType].m_kinds[kind] = FieldsOf(korvane::DataTypeLayoutOf(dataType), kind);
      }
    }
  }
};

const ChannelFieldMap& ChannelFieldMap::Of(int dataType) {
  static const ChannelFieldMaps maps;
  return maps.byDataType[korvane::NormaliseDataType(dataType)];
}

}  // namespace scrivo

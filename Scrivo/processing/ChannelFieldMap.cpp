/*
 * Works out, for every data type and channel kind, which layout fields a pass reads or writes and
 * what it does with them. The first call of Of builds the whole table from the layouts; later
 * calls only index it. The table keeps pointers into the layouts, so these must live as long as it
 * does.
 */
#include "Scrivo/processing/ChannelFieldMap.h"

namespace scrivo {
namespace {

using korvane::FieldLayout;
using korvane::FieldSource;

const FieldLayout* FieldFrom(const korvane::DataTypeLayout& layout, FieldSource source, int index,
                             korvane::Unit unit) {
  for (const FieldLayout& field : layout.fields) {
    if (field.source != source) continue;
    // Index and unit tell only Channel fields apart; for the depth sources the first field of the
    // source is taken, and the caller's 0 and {} are ignored.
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
  ChannelFields f;
  // A negative VolumeKindOfRate means the kind is no rate kind, and it then stands for itself. So
  // "kind != volumeKind" below picks out the rate kinds, and Rate2 gets the same slot 1 as
  // Volume2, where the pass leaves the rate for it.
  const int volumeKind = VolumeKindOfRate(kind) >= 0 ? VolumeKindOfRate(kind) : kind;
  f.rateSlot = volumeKind == kKindVolume2 ? 1 : 0;
  if (kind == kKindDate || kind == kKindTime) {
    f.action = ChannelAction::Stamp;
  } else if (kind == kKindDepth || kind == kKindSpeed) {
    f.value =
        FieldFrom(layout, kind == kKindDepth ? FieldSource::PrimaryDepth : FieldSource::PrimarySpeed, 0, {});
    f.action = f.value ? ChannelAction::FromRecord : ChannelAction::None;
  } else if (kind != volumeKind) {
    f.rate = FieldFrom(layout, FieldSource::Channel, volumeKind, Unit::CubicMetrePerSecond);
    f.action = f.rate ? ChannelAction::Rate : ChannelAction::None;
  } else if (DeviceClassOf(kind) == DeviceClass::Flow) {
    f.rate = FieldFrom(layout, FieldSource::Channel, kind, Unit::CubicMetrePerSecond);
    f.volume = FieldFrom(layout, FieldSource::Channel, kind, Unit::CubicMetre);
    // Both fields are required, since the pass stores through both pointers without a test; a
    // layout with only one of them leaves the kind unmapped.
    f.action = f.rate && f.volume ? ChannelAction::Flow : ChannelAction::None;
  } else if (DeviceClassOf(kind) != DeviceClass::None) {
    f.value = ChannelFieldOfKind(layout, kind);
    f.action = f.value ? ChannelAction::Device : ChannelAction::None;
  }
  return f;
}

}  // namespace

struct ChannelFieldMaps {
  ChannelFieldMap byDataType[korvane::kDataTypeCount];

  // Out of line, so that Of, which every pass calls, stays a check of the
  // guard and an index.
  [[gnu::noinline, gnu::cold]] ChannelFieldMaps() {
    for (int dataType = 0; dataType < korvane::kDataTypeCount; ++dataType) {
      for (int kind = 0; kind < kChannelKindCount; ++kind) {
        byDataType[dataType].m_kinds[kind] = FieldsOf(korvane::DataTypeLayoutOf(dataType), kind);
      }
    }
  }
};

const ChannelFieldMap& ChannelFieldMap::Of(int dataType) {
  // Initialising a local static is thread-safe: threads that make the first call together wait
  // until one of them has built the maps.
  static const ChannelFieldMaps maps;
  return maps.byDataType[korvane::NormaliseDataType(dataType)];
}

}  // namespace scrivo

#include "Scrivo/processing/SampleProcessor.h"

#include <cstring>
#include <stdexcept>

#include "Scrivo/devices/ODevice.h"
#include "Scrivo/processing/ChannelFieldMap.h"

namespace scrivo {
namespace {

// One pass over a record whose data type has been checked: its fields are
// read and written in place through the layout.
struct Pass {
  const ChannelFieldMap& fieldMap;
  std::uint8_t* record;
  double rates[2] = {0.0, 0.0};  // of the volume channels, for the rate channels after them

  // Tests in place of a switch: an indirect jump whose target changes from
  // entry to entry is mispredicted on most entries of a pass, the
  // conditional branches of a repeating list of kinds are not.
  void Entry(DATASETTINGS_T& entry) {
    const ChannelFields& fields = fieldMap[entry.nKind];
    const ChannelAction action = fields.action;
    if (action == ChannelAction::Device) {
      if (HasDevice(entry)) Device(entry, fields);
    } else if (action == ChannelAction::Stamp) {
      entry.dwRecordCode = Head<std::uint32_t>(0);
      entry.ftTime = Head<std::uint64_t>(4);
    } else if (action == ChannelAction::FromRecord) {
      entry.dValue = fields.value->LoadFrom(record);
    } else if (action == ChannelAction::Flow) {
      if (HasDevice(entry)) Flow(entry, fields);
    } else if (action == ChannelAction::Rate) {
      entry.dValue = rates[fields.rateSlot];
    }
  }

  static bool HasDevice(const DATASETTINGS_T& entry) {
    return entry.bEnabled != 0 && entry.pDevice != nullptr;
  }

  void Device(DATASETTINGS_T& entry, const ChannelFields& fields) {
    const double value = entry.pDevice->GetValue();
    entry.dValue = value;
    fields.value->StoreIn(record, value);
  }

  void Flow(DATASETTINGS_T& entry, const ChannelFields& fields) {
    double rate = 0.0;
    double volume = 0.0;
    if (!entry.pDevice->GetRateAndVolume(rate, volume)) return;
    rates[fields.rateSlot] = rate;
    entry.dValue = volume;
    fields.rate->StoreIn(record, rate);
    fields.volume->StoreIn(record, volume);
  }

  template <typename T>
  T Head(std::size_t offset) const {
    T value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
  }
};

}  // namespace

void SampleProcessor::Process(int dataType, korvane::SampleRecord& record) {
  dataType = korvane::NormaliseDataType(dataType);
  if (record.DataType() != dataType) throw std::invalid_argument("sample record of another data type");
  Pass pass{ChannelFieldMap::Of(dataType), record.Data()};
  // The list is only rebuilt while no pass runs (ChannelSettings), so its
  // range is read once: reading it again after every device call would cost
  // more than the entry itself.
  for (DATASETTINGS_T& entry : m_aryDataSettings) pass.Entry(entry);
}

}  // namespace scrivo

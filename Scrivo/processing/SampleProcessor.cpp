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

  void Entry(DATASETTINGS_T& entry) {
    const ChannelFields& fields = fieldMap[entry.nKind];
    switch (fields.action) {
      case ChannelAction::None:
        break;
      case ChannelAction::Stamp:
        entry.dwRecordCode = Head<std::uint32_t>(0);
        entry.ftTime = Head<std::uint64_t>(4);
        break;
      case ChannelAction::FromRecord:
        entry.dValue = fields.value->LoadFrom(record);
        break;
      case ChannelAction::Rate:
        entry.dValue = rates[fields.rateSlot];
        break;
      case ChannelAction::Flow:
        if (HasDevice(entry)) Flow(entry, fields);
        break;
      case ChannelAction::Device:
        if (HasDevice(entry)) Device(entry, fields);
        break;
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
  // By index, the size read again each time, as the entries are the main dialog's.
  for (std::size_t i = 0; i < m_aryDataSettings.size(); ++i) pass.Entry(m_aryDataSettings[i]);
}

}  // namespace scrivo

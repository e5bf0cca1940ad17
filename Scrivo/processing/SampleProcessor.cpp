#include "Scrivo/processing/SampleProcessor.h"

#include <stdexcept>

#include "Scrivo/devices/ODevice.h"
#include "Scrivo/devices/OFlowDevice.h"
#include "Scrivo/processing/ChannelFieldMap.h"

namespace scrivo {
namespace {

using korvane::SampleRecord;

// The rates the volume channels computed in this pass, for the rate
// channels after them.
struct PassRates {
  double rate[2] = {0.0, 0.0};
  double& Of(int volumeKind) { return rate[volumeKind == kKindVolume2 ? 1 : 0]; }
};

bool IsProcessed(const DATASETTINGS_T& entry, const ChannelFields& fields) {
  if (entry.bEnabled != 0 && entry.pDevice != nullptr) return true;
  switch (entry.nKind) {
    case kKindDate:
    case kKindTime:
      return true;
    case kKindDepth:
    case kKindSpeed:
    case kKindRate:
    case kKindRate2:
      return fields.IsMapped();
    default:
      return false;
  }
}

void ProcessFlow(DATASETTINGS_T& entry, const ChannelFields& fields, SampleRecord& record, PassRates& rates) {
  auto* flow = dynamic_cast<OFlowDevice*>(entry.pDevice);
  if (flow == nullptr || fields.rate == nullptr || fields.volume == nullptr) return;
  double rate = 0.0;
  double volume = 0.0;
  flow->GetRateAndVolume(rate, volume);
  rates.Of(entry.nKind) = rate;
  entry.dValue = volume;
  record.SetValue(*fields.rate, rate);
  record.SetValue(*fields.volume, volume);
}

void ProcessEntry(DATASETTINGS_T& entry, const ChannelFields& fields, SampleRecord& record,
                  PassRates& rates) {
  const int kind = entry.nKind;
  if (kind == kKindDate || kind == kKindTime) {
    entry.dwRecordCode = record.Code();
    entry.ftTime = record.Stamp();
  } else if (kind == kKindDepth || kind == kKindSpeed) {
    if (fields.value != nullptr) entry.dValue = record.Value(*fields.value);
  } else if (VolumeKindOfRate(kind) >= 0) {
    entry.dValue = rates.Of(VolumeKindOfRate(kind));
  } else if (DeviceClassOf(kind) == DeviceClass::Flow) {
    ProcessFlow(entry, fields, record, rates);
  } else if (fields.value != nullptr) {
    const double value = entry.pDevice->GetValue();
    entry.dValue = value;
    record.SetValue(*fields.value, value);
  }
}

}  // namespace

void SampleProcessor::Process(int dataType, SampleRecord& record) {
  dataType = korvane::NormaliseDataType(dataType);
  if (record.DataType() != dataType) throw std::invalid_argument("sample record of another data type");
  PassRates rates;
  // By index, the size read again each time, as the entries are the main dialog's.
  for (std::size_t i = 0; i < m_aryDataSettings.size(); ++i) {
    DATASETTINGS_T& entry = m_aryDataSettings[i];
    const ChannelFields& fields = ChannelFieldsOf(dataType, entry.nKind);
    if (IsProcessed(entry, fields)) ProcessEntry(entry, fields, record, rates);
  }
}

}  // namespace scrivo

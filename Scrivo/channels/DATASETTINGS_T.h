#pragma once
// One configured channel of the logger, in the main dialog's list
// (ChannelSettings::m_aryDataSettings). An entry is copied by value wherever
// it is read; the copy never owns the device: the list keeps the devices.
// dValue, dwRecordCode and ftTime are rewritten by every processing pass, on
// several threads at once.

#include <cstdint>
#include <string>

#include "Scrivo/channels/DataType.h"
#include "Scrivo/channels/SharedValue.h"

namespace scrivo {

class ODevice;

struct DATASETTINGS_T {
  std::int32_t nKind = 0;
  std::int32_t nUnit = 0;
  double dUnitFactor = 1.0;
  double dUnitFactor2 = 1.0;
  std::int32_t bHasGauge = 0;
  std::int32_t bGaugeOpen = 0;
  std::uint32_t dwProcessId = 0;
  std::int64_t hProcess = 0;  // the started program's handle (its pid here); 0 none
  std::int32_t nSpare1 = 1;
  std::int32_t nSpare2 = 1;
  std::int32_t nSlot = -1;
  std::int32_t nSpare3 = 0;
  std::int32_t bEnabled = 0;
  std::string strKey;
  std::string strCalFile;
  std::string strLabel;
  std::string strFlowLabel;
  ODevice* pDevice = nullptr;  // owned by the list, not by the entry
  SharedValue<double> dValue = 0.0;
  SharedValue<std::uint32_t> dwRecordCode = 0u;
  SharedValue<std::uint64_t> ftTime = std::uint64_t{0};  // FILETIME
  COLORREF crColour = 0;
  std::int32_t bGraph = 0;
  std::int32_t nTrace = -1;
};

}  // namespace scrivo

#pragma once
// The prompted export: the columns and units chosen in the Export Properties
// dialog, a header line, and one row per second of the whole recording.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KRReport/data/CKorvaneData.h"
#include "KRReport/export/ExportOutput.h"
#include "KRReport/units/CGraphData.h"

namespace krreport {

// The dialog's choices: a tick and a unit index per quantity (-1 while the
// unit list is empty), the time columns and the header text.
struct ExportChoices {
  std::int32_t m_bDate = 0;
  std::int32_t m_bDepth = 0;
  std::int32_t m_bElapsed = 0;
  std::int32_t m_bPressure1 = 0;
  std::int32_t m_bTime = 0;
  std::int32_t m_bSpeed = 0;
  std::int32_t m_bTemperature = 0;
  std::int32_t m_bTension = 0;
  std::int32_t m_bCCL = 0;
  std::int32_t m_nCCLUnit = -1;
  std::string m_strHeader;  // 8-bit
  std::int32_t m_nDepthUnit = -1;
  std::int32_t m_nPressure1Unit = -1;
  std::int32_t m_nSpeedUnit = -1;
  std::int32_t m_nTemperatureUnit = -1;
  std::int32_t m_nTensionUnit = -1;
  std::int32_t m_nElapsedUnit = -1;
  std::int32_t m_bRate = 0;
  std::int32_t m_bVolume = 0;
  std::int32_t m_nRateUnit = -1;
  std::int32_t m_nVolumeUnit = -1;
  std::int32_t m_nPressure2Unit = -1;
  std::int32_t m_bPressure2 = 0;
};

// The application's default pressure names that caption the two pressures.
struct PressureNames {
  std::u16string m_strFirst = u"PRESSURE";
  std::u16string m_strSecond = u"PRESSURE";
};

// One quantity of the export: where the dialog keeps its tick and unit, and
// the channel it reads.
struct ExportQuantity {
  std::int32_t ExportChoices::*m_pTicked;
  std::int32_t ExportChoices::*m_pUnit;
  int m_nValueKind;
  int m_nChannel;
  std::unique_ptr<units::CGraphData> (*m_pMakeUnits)(const PressureNames& names);
};

// The quantities a data kind's export offers, in column order.
const std::vector<const ExportQuantity*>& QuantitiesOfKind(int dataKind);

// Line 2: the captions of the ticked time columns and quantities, each followed by a tab.
std::string BuildColumnHeader(const ExportChoices& choices, int dataKind, const PressureNames& names);
// The whole file; the set must hold at least one sample.
void WritePromptedExport(ExportOutput& output, const CKorvaneData& set, int dataKind,
                         const ExportChoices& choices, const PressureNames& names);
std::string BuildPromptedExport(const CKorvaneData& set, int dataKind, const ExportChoices& choices,
                                const PressureNames& names);

inline constexpr const char* kNoDataMessage = "No Data exists in this file.";

}  // namespace krreport

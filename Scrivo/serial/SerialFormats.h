#pragma once
// What the serial output sends for one sample: the Normal line (one field
// per selected item, separated by one character) and the Pason packet (WITS
// level 0 framing: "&&", one line per item made of its four-digit code and
// its value, the job's Number and Well, "!!"). One formatter per protocol
// serves every data type: the record's data type decides which items have a
// field (ChannelFieldMap), the rest give an empty field.
//
// Values are "%.2f" in the operator's units, dates and times the record's
// FILETIME in local time; numbers in the C locale. Lines of the packet end
// in CR LF; the Normal line is returned without its line end.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Scrivo/channels/UnitSelections.h"
#include "Scrivo/settings/SettingsFile.h"
#include "Scrivo/units/LoggerUnits.h"
#include "shared/records/SampleRecord.h"

namespace scrivo {

inline constexpr char kSerialLineEnd[] = "\r\n";

// What the formatters read besides the record, taken afresh for every pass.
struct SerialFormat {
  std::vector<std::uint32_t> m_arySerialItems;  // channel kinds, in sending order
  char m_cSerialSeparator = ',';
  std::uint32_t m_nSerialDateFormat = 0;
  std::array<std::uint32_t, kPasonItemCodes> m_aryPasonCodes{};
  UnitSelections units;
  UnitFactors factors;
  std::string m_strHeaderNumber;  // the job fields of the Header dialog
  std::string m_strHeaderWell;
};

// The Normal separator of a setting: 0 a blank, 2 a semicolon, any other a comma.
char SerialSeparatorChar(std::uint32_t setting);
// Dates take the text file's strftime formats (DateFormatString, 0 to 5; another index as 0).

// One item's field: the date, the time, the value, or nothing for an item
// the record's data type does not fill, a kind outside 0 to 18 or a value
// that is not finite (no NaN or infinity goes on the line).
std::string SerialFieldText(const korvane::SampleRecord& record, std::uint32_t kind,
                            const SerialFormat& format);

// The Normal line without its line end.
std::string FormatSerialNormal(const korvane::SampleRecord& record, const SerialFormat& format);
// The whole Pason packet.
std::string FormatSerialPason(const korvane::SampleRecord& record, const SerialFormat& format);

// The data types' formatters differ only in the fields they find (the record's layout).
inline std::string FormatSerialNormalRegular(const korvane::SampleRecord& r, const SerialFormat& f) {
  return FormatSerialNormal(r, f);
}
inline std::string FormatSerialPasonRegular(const korvane::SampleRecord& r, const SerialFormat& f) {
  return FormatSerialPason(r, f);
}
inline std::string FormatSerialNormalFourTemp(const korvane::SampleRecord& r, const SerialFormat& f) {
  return FormatSerialNormal(r, f);
}
inline std::string FormatSerialPasonFourTemp(const korvane::SampleRecord& r, const SerialFormat& f) {
  return FormatSerialPason(r, f);
}
inline std::string FormatSerialNormalDepthFlowPressTensionTemp(const korvane::SampleRecord& r,
                                                               const SerialFormat& f) {
  return FormatSerialNormal(r, f);
}
inline std::string FormatSerialPasonDepthFlowPressTensionTemp(const korvane::SampleRecord& r,
                                                              const SerialFormat& f) {
  return FormatSerialPason(r, f);
}
inline std::string FormatSerialNormalPressTemp(const korvane::SampleRecord& r, const SerialFormat& f) {
  return FormatSerialNormal(r, f);
}
inline std::string FormatSerialPasonPressTemp(const korvane::SampleRecord& r, const SerialFormat& f) {
  return FormatSerialPason(r, f);
}
inline std::string FormatSerialNormalDepthPressTensionTemp(const korvane::SampleRecord& r,
                                                           const SerialFormat& f) {
  return FormatSerialNormal(r, f);
}
inline std::string FormatSerialPasonDepthPressTensionTemp(const korvane::SampleRecord& r,
                                                          const SerialFormat& f) {
  return FormatSerialPason(r, f);
}
inline std::string FormatSerialNormalPressTempFlow(const korvane::SampleRecord& r, const SerialFormat& f) {
  return FormatSerialNormal(r, f);
}
inline std::string FormatSerialPasonPressTempFlow(const korvane::SampleRecord& r, const SerialFormat& f) {
  return FormatSerialPason(r, f);
}
inline std::string FormatSerialNormalDepthPressTensionLineThick(const korvane::SampleRecord& r,
                                                                const SerialFormat& f) {
  return FormatSerialNormal(r, f);
}
inline std::string FormatSerialPasonDepthPressTensionLineThick(const korvane::SampleRecord& r,
                                                               const SerialFormat& f) {
  return FormatSerialPason(r, f);
}
inline std::string FormatSerialNormalTempPressTach(const korvane::SampleRecord& r, const SerialFormat& f) {
  return FormatSerialNormal(r, f);
}
inline std::string FormatSerialPasonTempPressTach(const korvane::SampleRecord& r, const SerialFormat& f) {
  return FormatSerialPason(r, f);
}
inline std::string FormatSerialNormalThreePress(const korvane::SampleRecord& r, const SerialFormat& f) {
  return FormatSerialNormal(r, f);
}
inline std::string FormatSerialPasonThreePress(const korvane::SampleRecord& r, const SerialFormat& f) {
  return FormatSerialPason(r, f);
}
inline std::string FormatSerialNormalDepthTension(const korvane::SampleRecord& r, const SerialFormat& f) {
  return FormatSerialNormal(r, f);
}
inline std::string FormatSerialPasonDepthTension(const korvane::SampleRecord& r, const SerialFormat& f) {
  return FormatSerialPason(r, f);
}
inline std::string FormatSerialNormalPressTempTach(const korvane::SampleRecord& r, const SerialFormat& f) {
  return FormatSerialNormal(r, f);
}
inline std::string FormatSerialPasonPressTempTach(const korvane::SampleRecord& r, const SerialFormat& f) {
  return FormatSerialPason(r, f);
}

// A job field as the packet carries it: on one line, without CR and LF.
std::string PasonJobText(const std::string& field);

}  // namespace scrivo

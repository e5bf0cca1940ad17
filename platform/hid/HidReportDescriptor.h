#pragma once
// A parser of HID report descriptors, so usage values are read and written by
// usage page, usage and link collection as the HID class driver's parser
// offers them (hidapi gives only raw reports). Status codes keep the HID
// parser's numbers, since the suite shows them ("HID error # %x").

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::hid {

enum class ReportType { Input, Output, Feature };

namespace status {
constexpr std::uint32_t SUCCESS = 0x00110000;
constexpr std::uint32_t INVALID_PREPARSED_DATA = 0xC0110001;
constexpr std::uint32_t INVALID_REPORT_TYPE = 0xC0110002;
constexpr std::uint32_t INVALID_REPORT_LENGTH = 0xC0110003;
constexpr std::uint32_t USAGE_NOT_FOUND = 0xC0110004;
constexpr std::uint32_t VALUE_OUT_OF_RANGE = 0xC0110005;
constexpr std::uint32_t INCOMPATIBLE_REPORT_ID = 0xC011000A;
}  // namespace status

// The capabilities record's fields that the suite reads.
struct Capabilities {
  std::uint16_t usage = 0;
  std::uint16_t usagePage = 0;
  std::uint16_t inputReportByteLength = 0;  // including the report id byte
  std::uint16_t outputReportByteLength = 0;
  std::uint16_t featureReportByteLength = 0;
  std::uint16_t numberLinkCollectionNodes = 0;
};

// One variable data element of a report (one usage, one value).
struct ValueField {
  ReportType type = ReportType::Input;
  std::uint8_t reportId = 0;
  std::uint16_t usagePage = 0;
  std::uint16_t usage = 0;
  std::uint16_t linkCollection = 0;
  std::uint32_t bitOffset = 0;  // from the first byte after the report id byte
  std::uint32_t bitSize = 0;
};

class ReportDescriptor {
 public:
  // Returns nothing for a malformed descriptor (the caller reports invalid preparsed data).
  static std::optional<ReportDescriptor> parse(std::span<const std::uint8_t> bytes);

  const Capabilities& capabilities() const { return caps_; }
  const std::vector<ValueField>& fields() const { return fields_; }
  bool usesReportIds() const { return usesReportIds_; }

  // HidP_GetUsageValue: the raw (unsigned) value of a usage in `report`
  // (report[0] is the report id byte).
  std::uint32_t getUsageValue(ReportType type, std::uint16_t usagePage, std::uint16_t linkCollection,
                              std::uint16_t usage, std::uint32_t& value,
                              std::span<const std::uint8_t> report) const;
  // HidP_SetUsageValue: writes the low bits of `value` into `report`.
  std::uint32_t setUsageValue(ReportType type, std::uint16_t usagePage, std::uint16_t linkCollection,
                              std::uint16_t usage, std::uint32_t value, std::span<std::uint8_t> report) const;

 private:
  const ValueField* find(ReportType type, std::uint16_t usagePage, std::uint16_t linkCollection,
                         std::uint16_t usage, std::uint8_t reportId, bool& idSeen) const;

  Capabilities caps_;
  std::vector<ValueField> fields_;
  bool usesReportIds_ = false;
};

}  // namespace platform::hid

#pragma once
// A parser of HID report descriptors, so usage values are read and written by
// usage page, usage and link collection as the HID class driver's parser
// offers them (hidapi gives only raw reports). Status codes keep the HID
// parser's numbers, since the suite shows them ("HID error # %x").

#include <bit>
#include <cstdint>
#include <cstring>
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
constexpr std::uint32_t BUFFER_TOO_SMALL = 0xC0110007;
constexpr std::uint32_t INCOMPATIBLE_REPORT_ID = 0xC011000A;
// Ours, beside the parser's numbers: a descriptor past the bounds of
// HidDescriptorItems.h (fields, usages, collections, 4096-byte reports).
constexpr std::uint32_t DESCRIPTOR_TOO_COMPLEX = 0xC0110100;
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
  bool isAlias = false;  // another name of the field before it (a delimited set)
};

// Where a usage lives: its page and link collection.
struct UsagePlace {
  std::uint16_t usagePage = 0;
  std::uint16_t linkCollection = 0;
};

class ReportDescriptor {
 public:
  // Returns nothing for a descriptor refused; `refusal`, when given, gets
  // status::INVALID_PREPARSED_DATA for a malformed one or
  // status::DESCRIPTOR_TOO_COMPLEX for one past the bounds (SUCCESS otherwise).
  static std::optional<ReportDescriptor> parse(std::span<const std::uint8_t> bytes,
                                               std::uint32_t* refusal = nullptr);

  const Capabilities& capabilities() const { return caps_; }
  const std::vector<ValueField>& fields() const { return fields_; }
  bool usesReportIds() const { return usesReportIds_; }

  // The page and link collection of the first field of `usage` in report
  // `reportId`, whatever its page: a device may declare other collections
  // before the one that holds a box's usages.
  std::optional<UsagePlace> placeOf(ReportType type, std::uint8_t reportId, std::uint16_t usage) const;

  // HidP_GetUsageValue: the raw (unsigned) value of a usage in `report`
  // (report[0] is the report id byte); status::BUFFER_TOO_SMALL for a field
  // wider than 32 bits.
  std::uint32_t getUsageValue(ReportType type, std::uint16_t usagePage, std::uint16_t linkCollection,
                              std::uint16_t usage, std::uint32_t& value,
                              std::span<const std::uint8_t> report) const;
  // getUsageValue in two steps, for a caller that reads the same usages in
  // every report: the field of `usage` in reports whose id byte is
  // `reportIdByte` (nullptr, with the status getUsageValue would give, when
  // there is none), then the field's value in one report.
  const ValueField* findUsageValue(ReportType type, std::uint16_t usagePage, std::uint16_t linkCollection,
                                   std::uint16_t usage, std::uint8_t reportIdByte,
                                   std::uint32_t& result) const;
  static std::uint32_t readUsageValue(const ValueField& field, std::uint32_t& value,
                                      std::span<const std::uint8_t> report);
  // HidP_SetUsageValue: writes `value` into `report`, zero-extended in a
  // field wider than 32 bits.
  std::uint32_t setUsageValue(ReportType type, std::uint16_t usagePage, std::uint16_t linkCollection,
                              std::uint16_t usage, std::uint32_t value, std::span<std::uint8_t> report) const;

 private:
  static std::uint64_t keyOf(ReportType type, std::uint16_t usagePage, std::uint16_t linkCollection,
                             std::uint16_t usage);
  void buildIndex();
  const ValueField* find(ReportType type, std::uint16_t usagePage, std::uint16_t linkCollection,
                         std::uint16_t usage, std::uint8_t reportId, bool& idSeen) const;

  Capabilities caps_;
  std::vector<ValueField> fields_;
  // (key, report id, field index), sorted; equal keys keep declaration order.
  struct IndexEntry {
    std::uint64_t key;
    std::uint8_t reportId;
    std::uint32_t field;
  };
  std::vector<IndexEntry> index_;
  bool usesReportIds_ = false;
};

// readUsageValue worked out once for a field in reports of one length, for a
// caller that reads the same usages in every report: a read is then a load, a
// shift and a mask.
class UsageValueReader {
 public:
  // `field` nullptr: every read gives `missing` (what findUsageValue said).
  UsageValueReader(const ValueField* field, std::uint32_t missing, std::size_t reportLength) {
    field_ = field;
    length_ = reportLength;
    if (field == nullptr) {
      status_ = missing;
      return;
    }
    const std::uint32_t first = field->bitOffset / 8, last = (field->bitOffset + field->bitSize + 7) / 8;
    if (last + 1 > reportLength) {
      status_ = status::INVALID_REPORT_LENGTH;
    } else if (field->bitSize > 32) {
      status_ = status::BUFFER_TOO_SMALL;
    }
    at_ = 1 + first;
    bytes_ = last - first;
    shift_ = field->bitOffset % 8;
    mask_ = field->bitSize > 32 ? 0 : (std::uint64_t{1} << field->bitSize) - 1;
    wide_ = std::endian::native == std::endian::little && at_ + 8 <= reportLength;
  }

  std::uint32_t read(std::span<const std::uint8_t> report, std::uint32_t& value) const {
    if (status_ != status::SUCCESS) return status_;
    // A report of another length than worked out for: worked out for its own.
    if (report.size() != length_) return UsageValueReader(field_, status_, report.size()).read(report, value);
    // The field's bytes (at most five for 32 bits at any offset), little-endian;
    // eight at once where the report holds them (the mask drops the rest).
    const std::uint8_t* bytesAt = report.data() + at_;
    std::uint64_t bytes = 0;
    if (wide_) {
      std::memcpy(&bytes, bytesAt, 8);
    } else {
      for (std::uint32_t i = 0; i < bytes_; ++i) bytes |= std::uint64_t{bytesAt[i]} << (8 * i);
    }
    value = static_cast<std::uint32_t>((bytes >> shift_) & mask_);
    return status::SUCCESS;
  }

 private:
  const ValueField* field_ = nullptr;
  std::uint32_t status_ = status::SUCCESS;
  std::uint32_t at_ = 0;  // the field's first byte, the report id byte counted
  std::uint32_t bytes_ = 0;
  std::uint32_t shift_ = 0;
  std::uint64_t mask_ = 0;
  std::size_t length_ = 0;
  bool wide_ = false;
};

inline std::uint32_t ReportDescriptor::readUsageValue(const ValueField& field, std::uint32_t& value,
                                                      std::span<const std::uint8_t> report) {
  return UsageValueReader(&field, status::SUCCESS, report.size()).read(report, value);
}

}  // namespace platform::hid

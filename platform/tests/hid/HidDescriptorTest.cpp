// The report-descriptor parser against hand-made descriptors: the hostile ones
// a device can hand the box link, and the keyboard and mouse of HID 1.11's
// examples.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/hid/HidReportDescriptor.h"
#include "testsupport/HidDescriptors.h"

namespace platform::hid {
namespace {

using korvane::test::hexBytes;
using Bytes = std::vector<std::uint8_t>;

// "I1 0009:0005 @0+1 L0 alias": type and report id, page:usage, bit offset + size, link collection.
std::vector<std::string> describeFields(const ReportDescriptor& d) {
  // Bit offsets start after the report ID byte and begin again at 0 for each report ID. Constant
  // and array items yield no entry in these descriptors, so the expected lists below hold variable
  // data fields only.
  std::vector<std::string> out;
  for (const ValueField& f : d.fields()) {
    const char type = f.type == ReportType::Input ? 'I' : f.type == ReportType::Output ? 'O' : 'F';
    char line[64];
    // The narrow integer members are widened to unsigned so that they match the %u and %X
    // conversions.
    std::snprintf(line, sizeof line, "%c%u %04X:%04X @%u+%u L%u%s", type, unsigned{f.reportId},
                  unsigned{f.usagePage}, unsigned{f.usage}, f.bitOffset, f.bitSize,
                  unsigned{f.linkCollection}, f.isAlias ? " alias" : "");
    out.emplace_back(line);
  }
  return out;
}

// The three lengths are in bytes and include one byte for the report ID, even where the descriptor
// declares no IDs. A length is that of the longest report of its type, and 0 if there is none. The
// collection count includes nested collections, so the boot mouse has 2.
struct Expected {
  const char* name;
  const char* hex;
  std::uint16_t page, usage;  // of the first top-level collection
  std::uint16_t inputLength, outputLength, featureLength, collections;
  std::vector<std::string> fields;
};

TEST(HidDescriptorParser, DescriptorsGiveTheirReportsLengthsAndUsages) {
  // Lengths are rounded up to whole bytes: the boot keyboard's input is 8 modifier bits, 8
  // constant bits and 6 x 8 array bits, 64 in all, so 8 bytes and the ID byte make 9. Constant
  // bits give no field but still take room, which is why the mouse's X starts at bit 8 after 3
  // buttons and 5 bits of padding. A usage given without a page takes the page in force at the
  // main item, while a four-byte usage keeps its own. With more controls than usages the last
  // usage repeats.
  const Expected cases[] = {
      {"range ending at usage 0xFFFFFFFF",
       "06 FF FF 09 01 A1 01 1A 00 F0 2A FF FF 81 00 C0",
       0xFFFF,
       1,
       1,
       0,
       0,
       1,
       {}},
      {"extended range ending at 0xFFFFFFFF",
       "05 01 09 02 A1 01 1B F0 FF FF FF 2B FF FF FF FF 81 00 C0",
       1,
       2,
       1,
       0,
       0,
       1,
       {}},
      {"controls at the end of page 0xFFFF",
       "06 FF FF 09 01 A1 01 1A FE FF 2A FF FF 75 08 95 03 81 02 C0",
       0xFFFF,
       1,
       4,
       0,
       0,
       1,
       {"I0 FFFF:FFFE @0+8 L0", "I0 FFFF:FFFF @8+8 L0", "I0 FFFF:FFFF @16+8 L0"}},
      {"64-bit constant field",
       "06 00 FF 09 01 A1 01 09 01 75 08 95 01 81 02 75 40 81 03 C0",
       0xFF00,
       1,
       10,
       0,
       0,
       1,
       {"I0 FF00:0001 @0+8 L0"}},
      {"64-bit value", "09 01 A1 01 09 07 75 40 95 01 81 02 C0", 0, 1, 9, 0, 0, 1, {"I0 0000:0007 @0+64 L0"}},
      {"range of 65536 usages",
       "06 00 FF 09 01 A1 01 19 00 2A FF FF 75 08 95 02 81 02 C0",
       0xFF00,
       1,
       3,
       0,
       0,
       1,
       {"I0 FF00:0000 @0+8 L0", "I0 FF00:0001 @8+8 L0"}},
      {"delimited aliases",
       "05 01 09 04 A1 01 05 09 A9 01 09 01 09 05 A9 00 09 02 15 00 25 01 75 01 95 02 81 02 C0",
       1,
       4,
       2,
       0,
       0,
       1,
       {"I0 0009:0001 @0+1 L0", "I0 0009:0005 @0+1 L0 alias", "I0 0009:0002 @1+1 L0"}},
      {"page current at the main item",
       "05 01 09 06 A1 01 05 08 19 E0 29 E7 05 07 75 01 95 08 81 02 C0",
       1,
       6,
       2,
       0,
       0,
       1,
       {"I0 0007:00E0 @0+1 L0", "I0 0007:00E1 @1+1 L0", "I0 0007:00E2 @2+1 L0", "I0 0007:00E3 @3+1 L0",
        "I0 0007:00E4 @4+1 L0", "I0 0007:00E5 @5+1 L0", "I0 0007:00E6 @6+1 L0", "I0 0007:00E7 @7+1 L0"}},
      {"extended usage keeps its page",
       "05 01 09 02 A1 01 0B 30 00 01 00 05 09 75 08 95 01 81 02 C0",
       1,
       2,
       2,
       0,
       0,
       1,
       {"I0 0001:0030 @0+8 L0"}},
      {"range then usage in order",
       "05 09 09 01 A1 01 19 01 29 03 09 05 75 01 95 04 81 02 C0",
       9,
       1,
       2,
       0,
       0,
       1,
       {"I0 0009:0001 @0+1 L0", "I0 0009:0002 @1+1 L0", "I0 0009:0003 @2+1 L0", "I0 0009:0005 @3+1 L0"}},
      {"second range follows the first",
       "05 09 09 01 A1 01 19 01 29 02 19 05 29 06 75 01 95 04 81 02 C0",
       9,
       1,
       2,
       0,
       0,
       1,
       {"I0 0009:0001 @0+1 L0", "I0 0009:0002 @1+1 L0", "I0 0009:0005 @2+1 L0", "I0 0009:0006 @3+1 L0"}},
      {"last usage repeats",
       "05 09 09 01 A1 01 09 03 19 01 29 02 75 01 95 04 81 02 C0",
       9,
       1,
       2,
       0,
       0,
       1,
       {"I0 0009:0003 @0+1 L0", "I0 0009:0001 @1+1 L0", "I0 0009:0002 @2+1 L0", "I0 0009:0002 @3+1 L0"}},
      {"boot keyboard",
       "05 01 09 06 A1 01 05 07 19 E0 29 E7 15 00 25 01 75 01 95 08 81 02 95 01 75 08 81 01 95 05 75 01 "
       "05 08 19 01 29 05 91 02 95 01 75 03 91 01 95 06 75 08 15 00 25 65 05 07 19 00 29 65 81 00 C0",
       1,
       6,
       9,
       2,
       0,
       1,
       {"I0 0007:00E0 @0+1 L0", "I0 0007:00E1 @1+1 L0", "I0 0007:00E2 @2+1 L0", "I0 0007:00E3 @3+1 L0",
        "I0 0007:00E4 @4+1 L0", "I0 0007:00E5 @5+1 L0", "I0 0007:00E6 @6+1 L0", "I0 0007:00E7 @7+1 L0",
        "O0 0008:0001 @0+1 L0", "O0 0008:0002 @1+1 L0", "O0 0008:0003 @2+1 L0", "O0 0008:0004 @3+1 L0",
        "O0 0008:0005 @4+1 L0"}},
      {"boot mouse",
       "05 01 09 02 A1 01 09 01 A1 00 05 09 19 01 29 03 15 00 25 01 95 03 75 01 81 02 95 01 75 05 81 01 "
       "05 01 09 30 09 31 15 81 25 7F 75 08 95 02 81 06 C0 C0",
       1,
       2,
       4,
       0,
       0,
       2,
       {"I0 0009:0001 @0+1 L1", "I0 0009:0002 @1+1 L1", "I0 0009:0003 @2+1 L1", "I0 0001:0030 @8+8 L1",
        "I0 0001:0031 @16+8 L1"}},
      {"two top-level collections",
       "05 01 09 02 A1 01 85 01 09 30 75 08 95 01 81 02 C0 "
       "06 00 FF 09 01 A1 01 85 40 09 40 75 10 95 02 81 02 C0",
       1,
       2,
       5,
       0,
       0,
       2,
       {"I1 0001:0030 @0+8 L0", "I64 FF00:0040 @0+16 L1", "I64 FF00:0040 @16+16 L1"}},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint32_t refusal = 0;
    auto d = ReportDescriptor::parse(hexBytes(c.hex), &refusal);
    // The descriptor is dereferenced below, so a refused one has to end the test here.
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(refusal, status::SUCCESS);
    const Capabilities& caps = d->capabilities();
    EXPECT_EQ(caps.usagePage, c.page);
    EXPECT_EQ(caps.usage, c.usage);
    EXPECT_EQ(caps.inputReportByteLength, c.inputLength);
    EXPECT_EQ(caps.outputReportByteLength, c.outputLength);
    EXPECT_EQ(caps.featureReportByteLength, c.featureLength);
    EXPECT_EQ(caps.numberLinkCollectionNodes, c.collections);
    EXPECT_EQ(describeFields(*d), c.fields);
  }
}

// Builds long descriptors from one repeated item. The item is decoded once and its bytes appended
// the given number of times between head and tail.
Bytes repeated(std::string_view head, std::string_view item, int times, std::string_view tail) {
  Bytes bytes = hexBytes(head);
  const Bytes one = hexBytes(item);
  for (int i = 0; i < times; ++i) bytes.insert(bytes.end(), one.begin(), one.end());
  const Bytes end = hexBytes(tail);
  bytes.insert(bytes.end(), end.begin(), end.end());
  return bytes;
}

// Two kinds of refusal are told apart: descriptors that are well formed but exceed a limit, and
// descriptors whose items break the format.
TEST(HidDescriptorParser, DescriptorsPastTheBoundsAreRefusedWithTheirStatus) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::uint32_t status;
  };
  // The counts sit just past the limits. Report count 0x1001 at 8 bits makes 4097 bytes, and the
  // outer collection with 4096 inner ones makes 4097. In the product case 0xFFFFFFFF x 0xFFFFFFFF
  // would wrap to 1 in 32 bits and look like a tiny report, so the multiplication has to be wider.
  // The delimiter left open is met by an Input item before its closing A9 00.
  const Case cases[] = {
      {"25 million fields", korvane::test::expandingDescriptor(), status::DESCRIPTOR_TOO_COMPLEX},
      {"report over 4096 bytes", hexBytes("09 01 A1 01 09 01 75 08 96 01 10 81 02 C0"),
       status::DESCRIPTOR_TOO_COMPLEX},
      {"report size times count past 32 bits", hexBytes("09 01 A1 01 77 FF FF FF FF 97 FF FF FF FF 81 03 C0"),
       status::DESCRIPTOR_TOO_COMPLEX},
      {"4097 collections", repeated("09 01 A1 01", "A1 00 C0", 4096, "C0"), status::DESCRIPTOR_TOO_COMPLEX},
      {"65537 usages", repeated("09 01 A1 01", "09 01", 65536, "C0"), status::DESCRIPTOR_TOO_COMPLEX},
      {"reserved item type", hexBytes("09 01 A1 01 0C C0"), status::INVALID_PREPARSED_DATA},
      {"nested delimiter", hexBytes("09 01 A1 01 A9 01 A9 01 09 01 A9 00 C0"),
       status::INVALID_PREPARSED_DATA},
      {"delimiter closed unopened", hexBytes("09 01 A1 01 A9 00 C0"), status::INVALID_PREPARSED_DATA},
      {"delimiter left open", hexBytes("09 01 A1 01 A9 01 09 01 75 01 95 01 81 02 C0"),
       status::INVALID_PREPARSED_DATA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint32_t refusal = 0;
    EXPECT_FALSE(ReportDescriptor::parse(c.bytes, &refusal).has_value());
    EXPECT_EQ(refusal, c.status);
  }
  // The other side of the limit: 4095 inner collections and the outer one make 4096, which is
  // accepted.
  EXPECT_TRUE(ReportDescriptor::parse(repeated("09 01 A1 01", "A1 00 C0", 4095, "C0")).has_value());
}

// The field list grows with the fields, not with the number of data items.
TEST(HidDescriptorParser, ManySmallDataItemsParse) {
  // Usages are local items, dropped after each main item, so every repetition names its usage
  // again. A thousand one-bit fields fill 125 bytes, and the report ID byte comes on top.
  auto d = ReportDescriptor::parse(repeated("09 01 A1 01", "09 01 75 01 95 01 81 02", 1000, "C0"));
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->fields().size(), 1000u);
  EXPECT_EQ(d->capabilities().inputReportByteLength, 1 + 125);
}

TEST(HidDescriptorParser, WideFieldsReadAsBufferTooSmallAndWriteZeroExtended) {
  // Input holds an 8-bit usage 1 and a 64-bit usage 2, Output a 64-bit usage 3. The report count
  // of 1 is a global item and carries over to the later fields.
  auto d = ReportDescriptor::parse(
      hexBytes("06 00 FF 09 01 A1 01 09 01 75 08 95 01 81 02 09 02 75 40 81 02 09 03 75 40 91 02 C0"));
  ASSERT_TRUE(d.has_value());
  Bytes input(d->capabilities().inputReportByteLength, 0xFF);
  // This descriptor declares no report IDs, so the first byte of a report is 0.
  input[0] = 0;
  std::uint32_t value = 0;
  EXPECT_EQ(d->getUsageValue(ReportType::Input, 0xFF00, 0, 1, value, input), status::SUCCESS);
  EXPECT_EQ(value, 0xFFu);
  // A 64-bit field cannot be returned in a 32-bit value, and the call refuses it instead of giving
  // the low half.
  EXPECT_EQ(d->getUsageValue(ReportType::Input, 0xFF00, 0, 2, value, input), status::BUFFER_TOO_SMALL);

  // The 0xEE filling shows that the four upper zero bytes are written by setUsageValue and were
  // not there before.
  Bytes output(d->capabilities().outputReportByteLength, 0xEE);
  output[0] = 0;
  EXPECT_EQ(d->setUsageValue(ReportType::Output, 0xFF00, 0, 3, 0x11223344, output), status::SUCCESS);
  EXPECT_EQ(output, (Bytes{0, 0x44, 0x33, 0x22, 0x11, 0, 0, 0, 0}));
}

TEST(HidDescriptorParser, ValuesAreFoundByAliasCollectionAndReportId) {
  // The delimited set gives the first bit two usages, 1 and its alias 5. Only that bit is set in
  // the report, so both lookups have to read 1 from the same place.
  auto joystick = ReportDescriptor::parse(
      hexBytes("05 01 09 04 A1 01 05 09 A9 01 09 01 09 05 A9 00 09 02 15 00 25 01 75 01 95 02 81 02 C0"));
  ASSERT_TRUE(joystick.has_value());
  std::uint32_t value = 0;
  const Bytes report{0, 0b01};
  for (std::uint16_t button : {1, 5}) {
    EXPECT_EQ(joystick->getUsageValue(ReportType::Input, 9, 0, button, value, report), status::SUCCESS);
    EXPECT_EQ(value, 1u);
  }

  auto twoCollections =
      ReportDescriptor::parse(hexBytes("05 01 09 02 A1 01 85 01 09 30 75 08 95 01 81 02 C0 "
                                       "06 00 FF 09 01 A1 01 85 40 09 40 75 10 95 01 81 02 C0"));
  ASSERT_TRUE(twoCollections.has_value());
  // placeOf goes from a report type, report ID and usage to the usage page and link collection
  // that getUsageValue needs. Usage 0x40 belongs to the second top-level collection, which has
  // index 1.
  auto place = twoCollections->placeOf(ReportType::Input, 0x40, 0x40);
  ASSERT_TRUE(place.has_value());
  EXPECT_EQ(place->usagePage, 0xFF00);
  EXPECT_EQ(place->linkCollection, 1);
  EXPECT_FALSE(twoCollections->placeOf(ReportType::Input, 0x01, 0x40).has_value());
  // The first byte is the report ID, and the 16-bit value follows low byte first: 34 12 reads as
  // 0x1234.
  const Bytes box{0x40, 0x34, 0x12};
  EXPECT_EQ(twoCollections->getUsageValue(ReportType::Input, 0xFF00, 1, 0x40, value, box), status::SUCCESS);
  EXPECT_EQ(value, 0x1234u);
  // Usage 0x30 does exist, but in report 1, and this buffer carries report 0x40. That gives a
  // status of its own instead of the one for an unknown usage.
  EXPECT_EQ(twoCollections->getUsageValue(ReportType::Input, 0x0001, 0, 0x30, value, box),
            status::INCOMPATIBLE_REPORT_ID);
}

}  // namespace
}  // namespace platform::hid

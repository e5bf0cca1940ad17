// The graph record (every version) and the settings record, from hand-made bytes.
#include <gtest/gtest.h>

#include "KRReport/data/CReportData.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/graph/GraphTags.h"
#include "KRReport/tests/graph/GraphFixtures.h"

namespace krreport {
namespace {

using namespace graphfixtures;
using platform::Archive;

// The tag and the data are set before reading, since both take part in how old trace codes are
// converted. The check for leftover bytes catches a version that reads too few fields. The graph
// returned keeps the plain data pointer, so the caller's data must outlive it.
CGraph Load(const Bytes& bytes, int dataVersion, std::uint32_t tag = kTagPRNG, CReportData* data = nullptr) {
  CGraph g;
  g.m_pReportData = data;
  g.m_nDocTag = tag;
  Archive ar = Archive::forLoading(bytes);
  g.SerializeRecord(ar, dataVersion);
  EXPECT_EQ(ar.remaining(), 0u);
  return g;
}

// Takes a graph that can be changed, because storing corrects some of its fields as it writes.
Bytes Store(CGraph& g) {
  Archive ar = Archive::forStoring();
  g.SerializeRecord(ar, 7);
  return ar.bytes();
}

// The count matters as well as the texts: with exactly ten entries the job mirror is taken from
// entry 0, while with eight it belongs to entry 7.
const std::initializer_list<std::u16string_view> kTenJobs{u"Acme", u"Lease 4", u"Date", u"Cal",  u"Rec",
                                                          u"Wit",  u"T-1",     u"SN9",  u"Info", u"X"};

TEST(GraphRecord, AVersion6RecordLoadsAndStoresByteForByte) {
  const Bytes file = Version6(kTenJobs, 10'0000000, 70'0000000);
  CGraph g = Load(file, 7);
  EXPECT_EQ(g.m_strTitle, u"Well 7");
  EXPECT_EQ(g.m_strRemark, u"Note");
  EXPECT_EQ(g.m_nXDivisions, 8);
  EXPECT_EQ(g.m_nYDivisions, 5);
  EXPECT_EQ(g.m_nIntervalUnit, 1);
  EXPECT_EQ(g.m_nGraphFormat, 3);
  EXPECT_EQ(g.m_aryDetails.size(), 10u);
  EXPECT_EQ(g.m_strJobMirror, u"Acme");  // exactly ten entries: from entry 0
  EXPECT_EQ(g.m_nStartTicks, 10'0000000);
  EXPECT_EQ(g.m_nStopTicks, 70'0000000);
  EXPECT_EQ(g.m_font.faceName(), u"Tahoma");
  EXPECT_EQ(g.m_font.lfItalic, 1);
  EXPECT_EQ(g.m_axis[1].AxisType, 5u);
  EXPECT_EQ(g.m_axis[1].Color, 0xFFu);
  // The step is the scale's span over the five vertical divisions: (1000 - 0) / 5 = 200 on the
  // left and (500 - 100) / 5 = 80 on the right.
  EXPECT_EQ(g.m_dYStep[0], 200.0);
  EXPECT_EQ(g.m_dYStep[1], 80.0);
  // Slot 2 has trace code 0, and loading marks the scale of such an empty slot as hidden.
  EXPECT_EQ(g.m_bScaleHidden, (std::array<std::int32_t, 4>{0, 0, 1, 0}));
  EXPECT_EQ(g.m_strLabel[1], u"Right");
  EXPECT_EQ(g.m_bUseLabel[0], 1);
  EXPECT_EQ(g.m_bIncludeUnits[0], 0);
  EXPECT_EQ(g.m_bShowLegend, 1);
  EXPECT_EQ(Store(g), file);
}

TEST(GraphRecord, StoringWritesVersion6FourSlotsAndAtLeastOneDivision) {
  CGraph g;
  g.m_nXDivisions = 0;
  g.m_aryDetails = {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h"};
  g.m_strJobMirror = u"mirror";
  const Bytes bytes = Store(g);
  // The correction is made in the graph itself and not just in the bytes, so the graph in memory
  // matches the file after saving.
  EXPECT_EQ(g.m_nXDivisions, 1);
  EXPECT_EQ(g.m_aryDetails[7], u"mirror");  // eight entries: entry 7 follows the mirror
  Archive ar = Archive::forLoading(bytes);
  // The record's own version is 6, although the data version passed to it is 7.
  EXPECT_EQ(ar.read<std::uint32_t>(), 6u);
  CGraph back = Load(bytes, 7);
  EXPECT_EQ(back.m_nXDivisions, 1);
  EXPECT_EQ(back.m_aryDetails[7], u"mirror");
}

TEST(GraphRecord, EqualOffsetsOnAClockAxisDeriveTheWindowFromOriginAndEnd) {
  // Both offsets are 5, which leaves a window without length. It is replaced by the span from
  // origin to end: 0 to 600 seconds.
  CGraph g = Load(Version6(kTenJobs, 5, 5), 7);
  EXPECT_EQ(g.m_nStartTicks, 0);
  EXPECT_EQ(g.m_nStopTicks, 600'0000000);
  EXPECT_EQ(g.m_nStopSec, 600);
}

TEST(GraphRecord, AnElapsedWindowIsDerivedFromSecondsAndTheDataStart) {
  CReportData data;
  // The data starts 30 seconds after the origin. The record's 10 and 40 seconds count from the
  // data's start, so as offsets from the origin they become 40 and 70.
  data.m_ftFirst = kOrigin + 30'0000000;
  // A version 0 record goes from the head straight to two times, two slots and the wide font, with
  // no Middle between them.
  ByteBuilder b = Head(0, 1, 10, 40);
  b.u64(kOrigin).u64(kOrigin + 600'0000000);
  Slot(b, 1);
  Slot(b, 9);
  Font92(b, u"Arial");
  CGraph g = Load(b.bytes, 0, kTagMRNG, &data);
  EXPECT_EQ(g.m_nStartTicks, 40'0000000);
  EXPECT_EQ(g.m_nStopTicks, 70'0000000);
  EXPECT_EQ(g.m_nStartSec, 40);
  EXPECT_EQ(g.m_nStopSec, 70);
  // Version 0 codes go through the oldest table; slots 2 and 3 keep their defaults.
  EXPECT_EQ(g.m_axis[0].AxisType, 5u);
  // The old code 9 becomes 12 by the same table that turns 1 into 5.
  EXPECT_EQ(g.m_axis[1].AxisType, 12u);
  EXPECT_EQ(g.m_axis[2].AxisType, 0u);
  EXPECT_EQ(g.m_axis[3].UpperLimit, 500.0);
}

// The same old number can mean different traces: code 1 becomes 5 or 7 or stays 1. Record version,
// data version and tag together choose the table, and a wrong choice would silently show another
// trace. Record version 2, data version 3 and a code with a high byte, 0x0101, are there as cases
// that pass through unchanged.
TEST(GraphRecord, OldTraceCodesConvertByVersionDataVersionAndTag) {
  struct Case {
    std::uint32_t version;
    int dataVersion;
    std::uint32_t tag;
    std::uint32_t oldCode;
    std::uint32_t newCode;
  };
  for (const Case& c : {Case{1, 0, kTagPRNG, 1, 5}, Case{1, 0, kTagPRNG, 9, 12}, Case{1, 0, kTagPRNG, 16, 16},
                        Case{1, 1, kTagORNG, 1, 7}, Case{1, 2, kTagMRNG, 9, 4}, Case{1, 2, kTagMRNG, 16, 19},
                        Case{1, 2, kTagNRNG, 1, 1}, Case{1, 3, kTagORNG, 1, 1}, Case{2, 0, kTagNRNG, 1, 1},
                        Case{1, 0, kTagPRNG, 12, 15}, Case{1, 0, kTagPRNG, 0x0101, 0x0101}}) {
    ByteBuilder b = Head(c.version);
    Middle(b, {u"a"});
    // Version 1 holds one time before the origin and the end, where the later versions hold a
    // start and a stop.
    b.u64(0).u64(kOrigin).u64(kOrigin + 1);
    Font60(b, "Courier");
    Slot(b, c.oldCode);
    Slot(b, 0);
    CGraph g = Load(b.bytes, c.dataVersion, c.tag);
    EXPECT_EQ(g.m_axis[0].AxisType, c.newCode) << c.version << "/" << c.dataVersion << "/" << c.oldCode;
    EXPECT_EQ(g.m_font.faceName(), u"Courier");
    EXPECT_EQ(g.m_font.lfHeight, -16);
  }
}

TEST(GraphRecord, AVersion3EarliestRecordReadsTheSerialNumberAfterTheSlots) {
  ByteBuilder b = Head(3);
  Middle(b, {u"Acme", u"Lease"});
  b.u64(1).u64(2).u64(kOrigin).u64(kOrigin + 1);
  Font60(b, "Caf\xE9");
  Slot(b, 1);
  Slot(b, 2);
  // The serial number comes after the slots because the data version is 0 and the tag is kTagMRNG.
  // Without this read, the bytes that follow the record would be taken wrongly.
  b.wide(u"SN-42");
  CGraph g = Load(b.bytes, 0, kTagMRNG);
  // The record brings two job entries. The list grows to eight so that the serial number can take
  // its place at entry 7, and the mirror follows it.
  EXPECT_EQ(g.m_aryDetails.size(), 8u);
  EXPECT_EQ(g.m_aryDetails[7], u"SN-42");
  EXPECT_EQ(g.m_strJobMirror, u"SN-42");
  EXPECT_EQ(g.m_axis[1].AxisType, 6u);
  // The single byte E9 of the narrow face name becomes the character U+00E9.
  EXPECT_EQ(g.m_font.faceName(), u"Caf\u00E9");
}

TEST(GraphRecord, AVersion5RecordHasTheNarrowFontACountAndTheLabels) {
  ByteBuilder b = Head(5);
  Middle(b, {});
  b.u64(1).u64(2).u64(kOrigin).u64(kOrigin + 1);
  Font60(b, std::string(32, 'W'));  // no terminator within the 32 bytes
  // Version 5 states how many slots follow. Three are read here, and the fourth keeps its default
  // code of 0.
  b.u32(3);
  Slot(b, 1);
  Slot(b, 4);
  Slot(b, 3);
  Tail(b);
  CGraph g = Load(b.bytes, 5);
  EXPECT_EQ(g.m_axis[2].AxisType, 3u);
  EXPECT_EQ(g.m_axis[3].AxisType, 0u);
  // The last of the 32 characters is given up for the terminator, so the name can be read as a
  // string without running past the field.
  EXPECT_EQ(g.m_font.faceName(), std::u16string(31, u'W'));
  EXPECT_EQ(g.m_font.lfFaceName[31], u'\0');
  EXPECT_EQ(g.m_strLabel[0], u"Left");
}

TEST(GraphRecord, BadCountsAreRefusedOrClamped) {
  // Five slots are one more than the graph has room for, so the record is refused before a slot
  // could be written outside the array.
  Archive ar = Archive::forLoading(Version6(kTenJobs, 1, 2, 5));
  CGraph g;
  EXPECT_THROW(g.SerializeRecord(ar, 7), platform::ArchiveError);

  Bytes zero = Version6(kTenJobs, 1, 2);
  // Counting the bytes: 4 for the version, 4 + 12 for the title and 4 + 8 for the remark make 32.
  // The time divisions fill bytes 32 to 35 and the vertical ones start at 36.
  zero[36] = 0;  // the vertical division count (after the version, title and remark)
  EXPECT_EQ(Load(zero, 7).m_nYDivisions, 1);
  Bytes huge = Version6(kTenJobs, 1, 2);
  huge[35] = 0x7F;  // the high byte of the time division count
  // The count read is 0x7F000008. It is brought down to 1000, just as a zero is raised to 1, so
  // the record still loads.
  EXPECT_EQ(Load(huge, 7).m_nXDivisions, 1000);

  Bytes cut = Version6(kTenJobs, 1, 2);
  // The cut leaves one byte of the last four-byte field, and reading it throws.
  cut.resize(cut.size() - 3);
  Archive shortAr = Archive::forLoading(cut);
  EXPECT_THROW(g.SerializeRecord(shortAr, 7), platform::ArchiveError);
}

TEST(GraphRecord, ATorqueGraphReadsTheOldSecondRpmCode) {
  CReportData data;
  // The data kind has to be set before loading, since the reader consults it to convert 0x0016
  // into 0x0115. The neighbouring 0x0015 is already current and stays.
  data.m_nDataKind = kTorqueKind;
  ByteBuilder b = Head(4);
  Middle(b, {});
  b.u64(1).u64(2).u64(kOrigin).u64(kOrigin + 1);
  Font60(b, "Arial");
  b.u32(2);
  Slot(b, 0x0016);
  Slot(b, 0x0015);
  CGraph g = Load(b.bytes, 4, kTagPRNG, &data);
  EXPECT_EQ(g.m_axis[0].AxisType, 0x0115u);
  EXPECT_EQ(g.m_axis[1].AxisType, 0x0015u);
}

// The flag words come just before their label texts, one pair for the left side and one for the
// right.
Bytes Settings(std::uint32_t leftFlags, std::uint32_t rightFlags) {
  ByteBuilder b;
  b.u32(1).u32(2).u32(0);
  Font92(b, u"Verdana", 14);
  b.u32(0).u32(0).u32(6).u32(1).u32(2).u32(9).u64(0).u32(0).u32(0).u32(1).u32(1).u32(7).u32(4);
  Slot(b, 1);
  Slot(b, 0);
  Slot(b, 4);
  Slot(b, 0);
  b.u32(leftFlags).wide(u"L").u32(rightFlags).wide(u"R");
  return b.bytes;
}

TEST(GraphRecord, TheSettingsRecordCarriesAppearanceAndScales) {
  const Bytes file = Settings(3, 0);
  CGraph g;
  g.m_strTitle = u"kept";
  // Set beforehand to show that loading the settings clears the hidden traces, while the title,
  // which the record does not hold, stays.
  g.m_bTraceHidden = {1, 1, 1, 1};
  Archive ar = Archive::forLoading(file);
  g.SerializeSettings(ar);
  EXPECT_EQ(ar.remaining(), 0u);
  EXPECT_EQ(g.m_nGraphFormat, 2);
  EXPECT_EQ(g.m_font.faceName(), u"Verdana");
  EXPECT_EQ(g.m_nXDivisions, 6);
  EXPECT_EQ(g.m_bElapsed, 1);
  EXPECT_EQ(g.m_nTimeUnit, 2);
  EXPECT_EQ(g.m_nTemplateSpare, 9);
  EXPECT_EQ(g.m_bShowLegend, 1);
  EXPECT_EQ(g.m_nYDivisions, 7);
  // The left flags have both bits set and the right ones none. The two fields run in opposite
  // senses: 3 turns the left label on and its units off, and 0 does the reverse.
  EXPECT_EQ(g.m_bIncludeUnits, (std::array<std::int32_t, 2>{0, 1}));
  EXPECT_EQ(g.m_bUseLabel, (std::array<std::int32_t, 2>{1, 0}));
  EXPECT_EQ(g.m_bScaleHidden, (std::array<std::int32_t, 4>{0, 1, 0, 1}));
  EXPECT_EQ(g.m_bTraceHidden, (std::array<std::int32_t, 4>{}));
  EXPECT_EQ(g.m_strTitle, u"kept");

  Archive out = Archive::forStoring();
  g.SerializeSettings(out);
  // The record comes back byte for byte, so values without an effect in this test, such as the
  // spare 9, must be kept as well.
  EXPECT_EQ(out.bytes(), file);
}

}  // namespace
}  // namespace krreport

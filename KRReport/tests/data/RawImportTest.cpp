// Importing raw data files: files written by the logger's own writer for every
// data type, and hand-made files spelled from the record tables.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>

#include "KRReport/data/CReportData.h"
#include "KRReport/data/RecordSets.h"
#include "shared/files/FileSizeLimits.h"
#include "shared/records/RawDataFile.h"
#include "shared/records/SampleRecord.h"
#include "testsupport/ByteBuilder.h"

namespace krreport {
namespace {

using korvane::FieldLayout;
using korvane::FieldSource;
using korvane::test::ByteBuilder;

// The report's selector of a logger field, worked out from where the logger fills it.
std::optional<std::pair<int, int>> SelectorOf(const FieldLayout& field) {
  // The source alone settles most fields. Those filled from a channel leave this switch and are
  // told apart by channel number in the next one.
  switch (field.source) {
    case FieldSource::PrimaryDepth:
      return std::pair{kDepth, 0};
    case FieldSource::SecondaryDepth:
      return std::pair{kDepth, 1};
    case FieldSource::PrimarySpeed:
      return std::pair{kSpeed, 0};
    case FieldSource::Analog:
      return std::pair{kVoltage, static_cast<int>(field.index)};
    case FieldSource::CounterRate:
      return std::pair{kFrequency, static_cast<int>(field.index)};
    case FieldSource::Channel:
      break;
  }
  // Channels 13 and 14 carry either a volume or a flow rate, and only the unit tells which: cubic
  // metres mean volume, any other unit a rate.
  const bool volume = field.unit == korvane::Unit::CubicMetre;
  // The channel numbers do not follow the selector's order, so each is listed: pressures 0, 1 and
  // 2, for example, come from channels 5, 6 and 17.
  switch (field.index) {
    case 4:
      return std::pair{kTension, 0};
    case 18:
      return std::pair{kTension, 1};
    case 5:
      return std::pair{kPressure, 0};
    case 6:
      return std::pair{kPressure, 1};
    case 17:
      return std::pair{kPressure, 2};
    case 7:
      return std::pair{kTemperature, 0};
    case 8:
      return std::pair{kTemperature, 1};
    case 9:
      return std::pair{kTemperature, 2};
    case 10:
      return std::pair{kTemperature, 3};
    case 13:
      return std::pair{volume ? kVolume : kFlowRate, 0};
    case 14:
      return std::pair{volume ? kVolume : kFlowRate, 1};
    default:
      return std::nullopt;  // line thickness and tach: carried, no channel
  }
}

platform::Archive Load(const std::filesystem::path& path) {
  return platform::Archive::loadFile(path, korvane::kRecordingFileLimit);
}

class RawImport : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder, which TearDown deletes whole.
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() / ("krr" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Three samples of a data type; field f of sample s holds 10 f + the sample's offset (0, +1, -1).
  std::filesystem::path WriteFile(int dataType) {
    std::filesystem::path path = dir_ / ("dt" + std::to_string(dataType) + ".krr");
    korvane::RawDataFile file;
    // EXPECT is used here since a gtest ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(file.Create(path, dataType));
    const korvane::DataTypeLayout& layout = korvane::DataTypeLayoutOf(dataType);
    for (int s = 0; s < 3; ++s) {
      korvane::SampleRecord record(dataType);
      record.SetCode(layout.code);
      // The stamps run 1000, 1001, 1002, which the tests expect as the holder's first and last
      // times.
      record.SetStamp(1000 + static_cast<std::uint64_t>(s));
      for (std::size_t f = 0; f < layout.fields.size(); ++f) {
        // Fields count from 1 in the value, so the first field holds 10, 11 and 9 in the three
        // samples. No two fields share a value, and a mixed-up column shows at once.
        record.SetValue(layout.fields[f], 10.0 * static_cast<double>(f + 1) + kOffsets[s]);
      }
      EXPECT_TRUE(file.Append(record));
    }
    return path;
  }
  // The highest value sits in the middle sample and the lowest in the last, so extremes taken from
  // the first sample alone would be wrong.
  static constexpr double kOffsets[3] = {0.0, 1.0, -1.0};
};

TEST_F(RawImport, EveryLoggerDataTypeGivesItsSamplesAndExtremes) {
  // Pairs the logger's data type with the kind the report should detect. Types 7 and 10 are absent
  // because the report refuses them, as the next test shows.
  const std::pair<int, int> kinds[] = {{0, kAdvance},     {1, kFourTemperature}, {2, kAdv4}, {3, k2Pres2Temp},
                                       {4, kAdv2},        {5, kFlowVer3},        {6, kAdv5}, {8, k3Press},
                                       {9, kDepthTension}};
  for (auto [dataType, kind] : kinds) {
    SCOPED_TRACE(dataType);
    CReportData holder;
    platform::Archive ar = Load(WriteFile(dataType));
    ASSERT_TRUE(holder.ReadRawFile(ar));
    EXPECT_EQ(holder.m_nDataKind, kind);
    CKorvaneData& set = holder.GetActiveSet();
    ASSERT_EQ(set.GetSampleCount(), 3);
    EXPECT_EQ(holder.m_ftFirst, 1000u);
    EXPECT_EQ(holder.m_ftLast, 1002u);
    const korvane::DataTypeLayout& layout = korvane::DataTypeLayoutOf(dataType);
    for (std::size_t f = 0; f < layout.fields.size(); ++f) {
      auto selector = SelectorOf(layout.fields[f]);
      // Fields that have no channel in the report cannot be asked for by selector, so they are
      // passed over.
      if (!selector) continue;
      auto [valueKind, index] = *selector;
      SCOPED_TRACE(layout.fields[f].name);
      const double base = 10.0 * static_cast<double>(f + 1);
      // Only the first frequency of the Advance set is scaled, and only when a value is read. For
      // a base of 50 the middle sample reads 51 × 0.870015535991712, about 44.37, while the
      // maximum stays 51.
      const bool gained = kind == kAdvance && valueKind == kFrequency && index == 0;
      EXPECT_DOUBLE_EQ(set.GetValue(1, valueKind, index), gained ? (base + 1) * 0.870015535991712 : base + 1);
      EXPECT_DOUBLE_EQ(set.GetMinimum(valueKind, index), base - 1);  // extremes are never gained
      EXPECT_DOUBLE_EQ(set.GetMaximum(valueKind, index), base + 1);
    }
  }
}

TEST_F(RawImport, TheLoggersTachTypesAreRefusedAndTheHolderKeepsItsData) {
  CReportData holder;
  platform::Archive first = Load(WriteFile(0));
  ASSERT_TRUE(holder.ReadRawFile(first));
  for (int dataType : {7, 10}) {
    platform::Archive ar = Load(WriteFile(dataType));
    // Refusal is a false return and not an exception, and the kind, samples and times of the
    // earlier import must all survive it. Both types are tried on the same holder, so the second
    // also shows that the first did no harm.
    EXPECT_FALSE(holder.ReadRawFile(ar));
    EXPECT_EQ(holder.m_nDataKind, kAdvance);
    EXPECT_EQ(holder.GetSampleCount(), 3);
    EXPECT_EQ(holder.m_ftLast, 1002u);
  }
}

// The head of a record: code and FILETIME.
ByteBuilder& Head(ByteBuilder& b, std::uint32_t code, std::uint64_t time) {
  // Returns the builder so that the caller can chain the record's values straight onto the head.
  return b.u32(code).u32(static_cast<std::uint32_t>(time)).u32(static_cast<std::uint32_t>(time >> 32));
}

TEST(RawImportFixture, LineThicknessRecordsCarryTheirLastFieldAndAPartialRecordEndsTheData) {
  ByteBuilder b;
  b.raw({'K', 'R', 'N', 'H'});
  for (int s = 0; s < 2; ++s) {
    Head(b, 35, 500 + static_cast<std::uint64_t>(s));
    // Seven floats after the 12-byte head make a 40-byte record. The fifth, 300 plus the sample
    // number, is pressure 0, which is why its column is 4 when counted from 0.
    b.f32(12.5f).f32(13.5f).f32(-2.0f).f32(1500.0f).f32(300.0f + static_cast<float>(s)).f32(40.0f).f32(1.75f);
  }
  // Seven bytes do not even fill a record head; the import still succeeds and keeps the two whole
  // records.
  b.raw({35, 0, 0, 0, 1, 2, 3});  // a cut-short third record
  platform::Archive ar = platform::Archive::forLoading(b.bytes);
  CReportData holder;
  ASSERT_TRUE(holder.ReadRawFile(ar));
  EXPECT_EQ(holder.m_nDataKind, kAdv5);
  auto& set = static_cast<CKRAdv5Data&>(holder.GetActiveSet());
  ASSERT_EQ(set.GetSampleCount(), 2);
  EXPECT_DOUBLE_EQ(set.GetValue(0, kDepth, 1), 13.5);
  EXPECT_DOUBLE_EQ(set.GetValue(1, kPressure, 0), 301.0);
  EXPECT_DOUBLE_EQ(set.GetValue(1, kPressure, 5), 40.0);  // any nonzero index is the second
  EXPECT_EQ(set.GetColumn(kPressure, 5), 4);              // only index 1 is the second column
  float thickness;
  // Offset 36 is the seventh float: 12 bytes of head and six floats of 4 bytes before it.
  std::memcpy(&thickness, set.SampleBytes(1).data() + 36, 4);
  EXPECT_FLOAT_EQ(thickness, 1.75f);
}

TEST(RawImportFixture, ReportOnlyRecordsAreReadByTheirTags) {
  ByteBuilder torque;
  torque.raw({'E', 'U', '^', '6'});
  // Channels are numbered straight through the mixed field types: 0 to 3 are the first doubles, 4
  // to 7 the floats, 8 to 11 the last doubles. Channel 6 is therefore the third float, 2.5, and 12
  // is past the end and answers zero.
  Head(torque, 6, 77).f64(11.0).f64(12.0).f64(13.0).f64(14.0);
  torque.f32(0.5f).f32(1.5f).f32(2.5f).f32(3.5f).f64(100.0).f64(200.0).f64(300.0).f64(400.0);
  // These 16 bytes belong to the record but to none of the channels checked below.
  torque.raw(korvane::test::Bytes(16, 0xAB));
  platform::Archive ar = platform::Archive::forLoading(torque.bytes);
  CReportData holder;
  ASSERT_TRUE(holder.ReadRawFile(ar));
  EXPECT_EQ(holder.m_nDataKind, kTorqueKind);
  CKorvaneData& set = holder.GetActiveSet();
  EXPECT_DOUBLE_EQ(set.GetChannelValue(0, 3), 14.0);
  EXPECT_DOUBLE_EQ(set.GetChannelValue(0, 6), 2.5);
  EXPECT_DOUBLE_EQ(set.GetChannelValue(0, 11), 400.0);
  EXPECT_DOUBLE_EQ(set.GetChannelValue(0, 12), 0.0);
  EXPECT_DOUBLE_EQ(set.GetValue(0, kTorque, 0), 0.0);  // a channel set answers by number only
  // Selectors still map to columns in this set, even though GetValue answers zero for them.
  EXPECT_EQ(set.GetColumn(kRpm, 1), 3);
  EXPECT_EQ(set.GetColumn(kFrequency, 7), 8);

  ByteBuilder abinst;
  abinst.raw({0xF5, 0x51, 0x55, 0x38});
  Head(abinst, 27, 5).f32(1).f32(2).f32(3).f32(4).f32(5).f32(6).f32(7);
  platform::Archive ab = platform::Archive::forLoading(abinst.bytes);
  // The same holder takes a second file of another kind, and GetActiveSet then follows the newest
  // import.
  ASSERT_TRUE(holder.ReadRawFile(ab));
  EXPECT_EQ(holder.m_nDataKind, kAbinst);
  // The values 1 to 7 fill channels 0 to 6, and with a single record the value is its own maximum.
  EXPECT_DOUBLE_EQ(holder.GetActiveSet().GetChannelMaximum(6), 7.0);
  EXPECT_EQ(holder.GetActiveSet().GetColumn(kVolume, 9), 6);
}

TEST(RawImportFixture, ATagWithoutARecordOrATagWithoutASetChangesNothing) {
  CReportData holder;
  // The tag is a known one, but the three bytes behind it are less than a record.
  platform::Archive tagOnly = platform::Archive::forLoading({'K', 'R', 'N', '2', 1, 2, 3});
  EXPECT_FALSE(holder.ReadRawFile(tagOnly));
  platform::Archive foreign = platform::Archive::forLoading({'X', 'Y', 'Z', 'W', 0, 0, 0, 0});
  EXPECT_FALSE(holder.ReadRawFile(foreign));
  EXPECT_EQ(holder.m_nDataKind, kNoData);
  // 1 is the last time of a holder that has taken in nothing.
  EXPECT_EQ(holder.m_ftLast, 1u);
  platform::Archive tooShort = platform::Archive::forLoading({'K', 'R'});
  // Two bytes cannot supply the four-byte tag, so this fails as a read error and not as an unknown
  // file.
  EXPECT_THROW(holder.ReadRawFile(tooShort), platform::ArchiveError);
}

}  // namespace
}  // namespace krreport

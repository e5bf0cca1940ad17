// One processing pass per data type against byte fixtures of the sample
// record: the devices' values at the data type's offsets, the flow device's
// rate and volume, the depth fields left as the reader wrote them; disabled,
// unmapped and deleted channels write nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "FakeDevice.h"
#include "Scrivo/devices/OFlowDevice.h"
#include "Scrivo/processing/SampleProcessor.h"
#include "platform/files/WindowsPath.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/calibration/CCalibFlow.h"
#include "testsupport/ByteBuilder.h"

namespace scrivo::test {
namespace {

using korvane::SampleRecord;
using korvane::test::ByteBuilder;
using korvane::test::Bytes;

constexpr std::uint32_t kCode = 0x11223344;
constexpr std::uint64_t kStamp = 0x01DB0A0B0C0D0E0F;
constexpr double kDepth = 1234.25;
constexpr double kDepth2 = 1000.5;
constexpr double kSpeed = 30.5;

// Each fake device gives its kind plus one half: Tension 4.5, Pressure 5.5 ...
double FakeValue(int kind) { return kind + 0.5; }

ByteBuilder Head() {
  ByteBuilder b;
  b.u32(kCode).u32(static_cast<std::uint32_t>(kStamp)).u32(static_cast<std::uint32_t>(kStamp >> 32));
  return b;
}
ByteBuilder& Zeros(ByteBuilder& b, int bytes) {
  for (int i = 0; i < bytes; ++i) b.u8(0);
  return b;
}

// The flow meters' files: one pulse is 0.001 m3; the first counts on
// counter 2, the second on counter 3.
void WriteFlowCalibration(const std::string& path, int counterChannel) {
  std::filesystem::create_directories(platform::nativePath(path).parent_path());
  korvane::CCalibFlow calib;
  calib.m_nSignalMode = 1;
  calib.m_nVolumeChannel = counterChannel;
  calib.m_Pulse.dFullScaleVolume = 1.0;
  calib.m_Pulse.dTotalPulses = 1000.0;
  ASSERT_EQ(calib.StoreCalFile(path, korvane::CalibrationFileFrame::Placement::Replace),
            korvane::CalibrationFileFrame::WriteResult::Written);
}

// The box's counters: totals at the devices' reset, then 1500 and 3000
// pulses later at 2 and 4 pulses a second.
class FlowBox {
 public:
  FlowBox() {
    EXPECT_TRUE(raw_.Create());
    record_.total[1] = 100;
    record_.total[2] = 0xFFFFFF00u;  // wraps past 2^32 before the sample
    raw_.Write(record_);
  }
  void Count() {
    record_.total[1] += 1500;
    record_.rate[1] = 2.0;
    record_.total[2] += 3000;
    record_.rate[2] = 4.0;
    raw_.Write(record_);
  }

 private:
  korvane::CSharedUnprocessedKorvane raw_;
  korvane::RawAcquisitionRecord record_;
};

class Processing : public ::testing::Test {
 protected:
  // The data type's list: fakes for every device but the flow meters, which
  // are the logger's own, loaded from their files.
  void Build(int dataType) {
    settings_.SetDataType(dataType);
    settings_.BuildDevices();
    for (DATASETTINGS_T& entry : settings_.m_aryDataSettings) {
      if (auto* fake = dynamic_cast<FakeDevice*>(entry.pDevice)) fake->setValue(FakeValue(entry.nKind));
      if (auto* flow = dynamic_cast<OFlowDevice*>(entry.pDevice)) {
        WriteFlowCalibration(entry.strCalFile, entry.nKind == kKindVolume ? 2 : 3);
        flow->m_strCalFile = entry.strCalFile;
        flow->LoadCalibration();
      }
    }
    box_.Count();
  }

  // The record as the reader step leaves it: code, stamp and depth block.
  SampleRecord ReadRecord(int dataType) {
    SampleRecord record(dataType);
    record.SetCode(kCode);
    record.SetStamp(kStamp);
    for (const korvane::FieldLayout& field : korvane::DataTypeLayoutOf(dataType).fields) {
      if (field.source == korvane::FieldSource::PrimaryDepth) record.SetValue(field, kDepth);
      if (field.source == korvane::FieldSource::SecondaryDepth) record.SetValue(field, kDepth2);
      if (field.source == korvane::FieldSource::PrimarySpeed) record.SetValue(field, kSpeed);
    }
    return record;
  }

  static Bytes BytesOf(const SampleRecord& record) {
    return Bytes(record.Data(), record.Data() + record.Size());
  }

  DATASETTINGS_T& EntryOfKind(int kind) {
    for (DATASETTINGS_T& entry : settings_.m_aryDataSettings) {
      if (entry.nKind == kind) return entry;
    }
    throw std::out_of_range("no such channel");
  }

  FlowBox box_;
  DeviceLog log_;
  ChannelSettings settings_{{}, [this](int kind) -> std::unique_ptr<ODevice> {
                              if (DeviceClassOf(kind) == DeviceClass::Flow)
                                return std::make_unique<OFlowDevice>();
                              return std::make_unique<FakeDevice>(kind, log_);
                            }};
  SampleProcessor processor_{settings_.m_aryDataSettings};
};

struct Fixture {
  int dataType;
  Bytes bytes;
};

std::vector<Fixture> Fixtures() {
  std::vector<Fixture> f;
  ByteBuilder b;
  // 0: depths f64, speed f32, tension and pressure f64, temperature f32,
  // then the box's inputs, which the reader fills.
  b = Head().f64(kDepth).f64(kDepth2).f32(30.5f).f64(4.5).f64(5.5).f32(7.5f);
  f.push_back({0, Zeros(b, 16 + 32)});
  f.push_back({1, Head().f32(7.5f).f32(8.5f).f32(9.5f).f32(10.5f).f32(5.5f)});
  f.push_back({2, Head()
                      .f32(1234.25f)
                      .f32(1000.5f)
                      .f32(30.5f)
                      .f32(4.5f)
                      .f32(5.5f)
                      .f32(6.5f)
                      .f32(7.5f)
                      .f32(8.5f)
                      .f32(0.002f)
                      .f32(1.5f)});
  f.push_back({3, Head().f32(7.5f).f32(8.5f).f32(5.5f).f32(6.5f)});
  b = Head().f64(kDepth).f64(kDepth2).f32(30.5f).f64(4.5).f64(5.5).f32(7.5f);
  f.push_back({4, Zeros(b, 16 + 32).f64(6.5)});
  f.push_back(
      {5, Head().f32(0.002f).f32(0.004f).f32(1.5f).f32(3.0f).f32(5.5f).f32(6.5f).f32(7.5f).f32(8.5f)});
  f.push_back({6, Head().f32(1234.25f).f32(1000.5f).f32(30.5f).f32(4.5f).f32(5.5f).f32(6.5f).f32(15.5f)});
  f.push_back({7, Head().f32(7.5f).f32(8.5f).f32(5.5f).f32(16.5f)});
  f.push_back({8, Head().f32(5.5f).f32(6.5f).f32(17.5f)});
  b = Head().f32(1234.25f).f32(1000.5f).f32(30.5f).f32(4.5f).f32(18.5f);
  f.push_back({9, Zeros(b, 16)});
  f.push_back({10, Head().f32(7.5f).f32(8.5f).f32(5.5f).f32(6.5f).f32(16.5f)});
  return f;
}

class EveryDataType : public Processing, public ::testing::WithParamInterface<Fixture> {};

TEST_P(EveryDataType, OnePassWritesTheChannelsFieldsAndTheEntriesValues) {
  const Fixture& fixture = GetParam();
  Build(fixture.dataType);
  SampleRecord record = ReadRecord(fixture.dataType);
  processor_.Process(fixture.dataType, record);
  EXPECT_EQ(BytesOf(record), fixture.bytes);

  for (const DATASETTINGS_T& entry : settings_.m_aryDataSettings) {
    SCOPED_TRACE(ChannelKindName(entry.nKind));
    switch (DeviceClassOf(entry.nKind)) {
      case DeviceClass::Flow:
        EXPECT_NEAR(entry.dValue, entry.nKind == kKindVolume ? 1.5 : 3.0, 1e-12);
        break;
      case DeviceClass::None:
        break;
      default:
        EXPECT_EQ(entry.dValue.load(), FakeValue(entry.nKind));
    }
    if (entry.nKind == kKindDepth) {
      EXPECT_EQ(entry.dValue.load(), kDepth);
    } else if (entry.nKind == kKindSpeed) {
      EXPECT_EQ(entry.dValue.load(), kSpeed);
    } else if (entry.nKind == kKindRate) {
      EXPECT_NEAR(entry.dValue, 0.002, 1e-15);
    } else if (entry.nKind == kKindRate2) {
      EXPECT_NEAR(entry.dValue, 0.004, 1e-15);
    }
    if (entry.nKind <= kKindTime) {
      EXPECT_EQ(entry.dwRecordCode.load(), kCode);
      EXPECT_EQ(entry.ftTime.load(), kStamp);
    } else {
      EXPECT_EQ(entry.dwRecordCode.load(), 0u);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Processing, EveryDataType, ::testing::ValuesIn(Fixtures()),
                         [](const auto& p) { return "DataType" + std::to_string(p.param.dataType); });

TEST_F(Processing, TheEntryKeepsTheUnroundedValueWhileTheRecordHoldsSinglePrecision) {
  Build(1);
  fakeOf(EntryOfKind(kKindTemperature)).setValue(0.1);
  SampleRecord record = ReadRecord(1);
  processor_.ProcessFourTemp(record);
  EXPECT_EQ(EntryOfKind(kKindTemperature).dValue.load(), 0.1);
  EXPECT_EQ(record.F32(12), 0.1f);
}

TEST_F(Processing, ADisabledEntryIsSkippedAndItsDeviceNotCalled) {
  Build(1);
  DATASETTINGS_T& temperature2 = EntryOfKind(kKindTemperature2);
  temperature2.bEnabled = 0;  // as a settings file may store it
  temperature2.dValue = 99.0;
  SampleRecord record = ReadRecord(1);
  record.SetF32(16, 42.0f);
  processor_.ProcessFourTemp(record);
  EXPECT_EQ(record.F32(16), 42.0f);
  EXPECT_EQ(temperature2.dValue.load(), 99.0);
  EXPECT_EQ(fakeOf(temperature2).calls(), 0);
  EXPECT_EQ(record.F32(12), 7.5f);  // the others go on
}

TEST_F(Processing, ARateWhoseVolumeIsDisabledShowsZero) {
  Build(5);
  EntryOfKind(kKindVolume).bEnabled = 0;
  EntryOfKind(kKindRate).dValue = 7.0;
  SampleRecord record = ReadRecord(5);
  processor_.ProcessPressTempFlow(record);
  EXPECT_EQ(EntryOfKind(kKindRate).dValue.load(), 0.0);
  EXPECT_EQ(record.F32(12), 0.0f);  // the first flow rate's field is not written
  EXPECT_EQ(record.F32(16), 0.004f);
}

TEST_F(Processing, AKindTheDataTypeDoesNotMapWritesNothing) {
  Build(1);
  DATASETTINGS_T& stored = settings_.m_aryDataSettings[6];  // the pressure's place
  stored.nKind = kKindTension2;                             // as a settings file may hold it
  SampleRecord record = ReadRecord(1);
  record.SetF32(28, 42.0f);
  processor_.ProcessFourTemp(record);
  EXPECT_EQ(record.F32(28), 42.0f);
  EXPECT_EQ(fakeOf(stored).calls(), 0);
  EXPECT_EQ(stored.dValue.load(), 0.0);
}

TEST_F(Processing, AfterDeleteDevicesAPassComputesNothing) {
  Build(3);
  settings_.DeleteDevices();
  SampleRecord record = ReadRecord(3);
  const Bytes before = BytesOf(record);
  processor_.ProcessPressTemp(record);
  EXPECT_EQ(BytesOf(record), before);
  EXPECT_EQ(settings_.m_aryDataSettings[0].dwRecordCode.load(), kCode);  // Date and Time still take theirs
}

TEST_F(Processing, AnUnknownDataTypeProcessesDataTypeZeroAndARecordOfAnotherTypeIsRefused) {
  Build(0);
  SampleRecord regular = ReadRecord(0);
  processor_.Process(11, regular);
  EXPECT_EQ(regular.F64(32), 4.5);
  SampleRecord other(1);
  EXPECT_THROW(processor_.ProcessRegular(other), std::invalid_argument);
}

// The main timer and the output threads run passes at once, each on its own record.
TEST_F(Processing, ConcurrentPassesEachFillTheirOwnRecord) {
  Build(2);
  std::vector<std::thread> threads;
  std::vector<SampleRecord> records(4, ReadRecord(2));
  for (SampleRecord& record : records) {
    threads.emplace_back([this, &record] {
      for (int i = 0; i < 200; ++i) processor_.ProcessDepthFlowPressTensionTemp(record);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const SampleRecord& record : records) EXPECT_EQ(record.F32(24), 4.5f);
  EXPECT_EQ(EntryOfKind(kKindTension).dValue.load(), 4.5);
}

}  // namespace
}  // namespace scrivo::test

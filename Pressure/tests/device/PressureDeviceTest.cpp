// The device against fake raw blocks: the program's calibration file gives
// the transducer, the blocks the inputs; expected values are worked out by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "Pressure/OPressureDevice.h"
#include "Pressure/PressureAcquisition.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/registry/ORegistry.h"
#include "shared/registry/SettingsKeys.h"
#include "testsupport/WorldTest.h"

namespace baromix {
namespace {

using korvane::CCalibPressure;
using korvane::CTransducer;
using korvane::kCounterPeriodSeconds;
using korvane::RawAcquisitionRecord;

constexpr const char* kCalPath = "C:\\Vessikon\\Korvane\\Calibration\\Baromix\\Baromix.cal";

// A transducer on one input with its damping at one sample.
CTransducer Transducer(std::int32_t kind, std::int32_t channel, std::int32_t unit) {
  CTransducer t;
  t.SetName("T");
  t.m_Settings.nKind = kind;
  t.m_Settings.nChannel = channel;
  t.m_Settings.nPressureUnit = unit;
  t.m_Settings.nDamping = 1;
  t.m_Settings.dTimeSample = 0.04;
  return t;
}

// Writes the program's file holding `t` as its current transducer, or the
// quartz choice (mode 2, index 0) when `t` is null.
void WriteList(const CTransducer* t) {
  std::filesystem::create_directories(platform::nativePath("C:\\Vessikon\\Korvane\\Calibration"));
  CCalibPressure list({}, CCalibPressure::kPressureProgramForm);
  CCalibPressure::RemoveAll(list.m_aryAnalog);
  list.m_aryAnalog.push_back(CCalibPressure::MakeDefaultTransducer());
  if (t != nullptr) {
    auto& target = t->m_Settings.nKind == 0 ? list.m_aryAnalog : list.m_aryFrequency;
    CCalibPressure::RemoveAll(target);
    target.push_back(std::make_unique<CTransducer>(*t));
  }
  list.m_nMode = t == nullptr ? korvane::kPressureModeQuartz : t->m_Settings.nKind;
  ASSERT_TRUE(list.WriteCalFile(kCalPath));
}

void WriteCoefficients(const std::string& name, const std::string& text) {
  const auto folder = platform::nativePath("C:\\Program Files\\Korvane\\Quartzdyne\\");
  std::filesystem::create_directories(folder);
  std::ofstream(folder / name) << text;
}

// Quartz inputs: pressure on channel 1 (first box), temperature on 6 (second box).
void SetQuartzInputs() {
  korvane::ORegistry settings(platform::HKEY_CURRENT_USER, korvane::SettingsKey("Baromix"));
  settings.SetDWord("Pressure Chn", 1);
  settings.SetDWord("Temperature Chn", 6);
  settings.SetDouble("Pressure TimeSample", 0.04);
  settings.SetDouble("Temperature TimeSample", 0.04);
}

struct RawBlocks {
  RawBlocks() {
    first.Create();
    second.Create();
  }
  void Feed(const RawAcquisitionRecord& a, const RawAcquisitionRecord& b) {
    first.Write(a);
    second.Write(b);
  }
  korvane::CSharedUnprocessedKorvane first{0};
  korvane::CSharedUnprocessedKorvane second{2};
};

// In a world of its own: the quartz inputs and calibration files read here
// are the ones this test writes, not those another test left.
class PressureDeviceValues : public korvane::test::WorldTest {};

TEST_F(PressureDeviceValues, LineTableAndQuartzFromTheRawBlocks) {
  platform::ScopedRecordingPrompter prompter;
  SetQuartzInputs();
  struct Case {
    const char* what;
    std::function<void()> writeFiles;
    std::function<void(RawAcquisitionRecord& first, RawAcquisitionRecord& second)> feed;
    double expected;
  };
  const auto barTable = [] {
    CTransducer t = Transducer(0, 2, korvane::kPressureBar);
    t.AddPoint(0.0, 1.0, 0.0);
    t.AddPoint(10.0, 5.0, 10.0);
    WriteList(&t);
  };
  const std::vector<Case> cases = {
      // slope 145.0377377 / 4 psi per volt through (5 V, 145.0377377 psi)
      {"bar table inside", barTable, [](auto& a, auto&) { a.analog[1] = 3.0F; }, 72.51886885},
      {"bar table below its first point", barTable, [](auto& a, auto&) { a.analog[1] = 0.5F; },
       -18.12971721250},
      {"bar table above its last point", barTable, [](auto& a, auto&) { a.analog[1] = 7.0F; }, 217.55660655},
      {"equal voltages pass the input",
       [] {
         CTransducer t = Transducer(0, 1, korvane::kPressurePsi);
         t.AddPoint(0.0, 2.0, 0.0);
         t.AddPoint(100.0, 2.0, 100.0);
         WriteList(&t);
       },
       [](auto& a, auto&) { a.analog[0] = 1.5F; }, 1.5},
      // 2000 psi over 4.2 V from 0.3 V: 1.95 V above zero is 3900 / 4.2 psi
      {"straight line",
       [] {
         CTransducer t = Transducer(0, 3, korvane::kPressurePsi);
         t.m_Settings.nLinear = 1;
         t.m_Settings.dFullScalePressure = 2000.0;
         t.m_Settings.dFullScaleVoltage = 4.5;
         t.m_Settings.dZeroVoltage = 0.3;
         t.AddPoint(0.0, 0.3, 0.0);
         t.AddPoint(2000.0, 4.5, 2000.0);
         WriteList(&t);
       },
       [](auto& a, auto&) { a.analog[2] = 2.25F; }, 928.571428571},
      // counts of one period on channel 6 (the second box's channel 2);
      // 100 kPa = 14.50377377 psi at 100 counts, 0 at 0: 50 counts is half
      {"frequency table in kPa on the second box",
       [] {
         CTransducer t = Transducer(1, 6, korvane::kPressureKPa);
         t.AddPoint(0.0, 0.0, 0.0);
         t.AddPoint(100.0, 100.0 / kCounterPeriodSeconds, 100.0);
         WriteList(&t);
       },
       [](auto&, auto& b) { b.count[1] = 50; }, 7.251886885},
      // The scales are one counter period, so p' and t' are the counts of a
      // period: P = (1 + 2t') + p'(3 + 4t') = 11 + 100 x 23 at p' = 100, t' = 5.
      {"quartz polynomial, temperature on the second box",
       [] {
         WriteCoefficients("q1.cff",
                           "Q1\npressure\nx\n1\n0\n0.050173782015\n0\n1\n0\n0.050173782015\n0\n1\n2\n3\n4\n");
         WriteList(nullptr);
       },
       [](auto& a, auto& b) {
         a.count[0] = 100;
         b.count[1] = 5;
       },
       2311.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.writeFiles();
    RawBlocks blocks;
    RawAcquisitionRecord first;
    RawAcquisitionRecord second;
    c.feed(first, second);
    blocks.Feed(first, second);
    OPressureDevice device("Baromix", kCalPath);
    ASSERT_TRUE(device.Open(false));
    double psi = -1.0;
    ASSERT_TRUE(device.Read(psi));
    EXPECT_NEAR(psi, c.expected, 1e-6);
  }
  EXPECT_TRUE(prompter->texts().empty());
}

// Without coefficients the device gives 0.0 psi after telling why; a
// coefficient file that cannot be used leaves the loaded one in force.
TEST(PressureDeviceQuartz, ZeroWithoutCoefficientsAndTheOldOnesStay) {
  platform::ScopedRecordingPrompter prompter;
  SetQuartzInputs();
  std::filesystem::remove_all(platform::nativePath("C:\\Program Files\\Korvane\\Quartzdyne\\"));
  WriteList(nullptr);
  RawBlocks blocks;
  RawAcquisitionRecord first;
  RawAcquisitionRecord second;
  first.count[0] = 7;
  blocks.Feed(first, second);
  OPressureDevice device("Baromix", kCalPath);
  ASSERT_TRUE(device.Open(false));
  double psi = -1.0;
  EXPECT_TRUE(device.Read(psi));
  EXPECT_EQ(psi, 0.0);
  ASSERT_EQ(prompter->texts().size(), 1U);
  EXPECT_EQ(prompter->texts()[0], CCalibPressure::kCoefficientFileUnreadable);

  // Np = Nt = 0: the one coefficient whatever the inputs.
  WriteCoefficients("a.cff", "A\nPRESSURE\nx\n0\n0\n1\n0\n0\n0\n1\n0\n42.5\n");
  device.LoadTransducer(false);
  ASSERT_TRUE(device.Read(psi));
  EXPECT_DOUBLE_EQ(psi, 42.5);
  EXPECT_EQ(device.Name(), "a");

  // Orders 1 and 1 need four coefficients; three are refused.
  WriteCoefficients("a.cff", "A\npressure\nx\n1\n0\n1\n0\n1\n0\n1\n0\n1\n2\n3\n");
  device.LoadTransducer(false);
  EXPECT_EQ(prompter->texts().size(), 2U);
  ASSERT_TRUE(device.Read(psi));
  EXPECT_DOUBLE_EQ(psi, 42.5);
}

// A list file that cannot be read keeps the transducer the device has.
TEST(PressureDeviceLoad, ADamagedListKeepsTheTransducer) {
  platform::ScopedRecordingPrompter prompter;
  CTransducer t = Transducer(0, 1, korvane::kPressurePsi);
  t.AddPoint(0.0, 0.0, 0.0);
  t.AddPoint(100.0, 1.0, 100.0);
  WriteList(&t);
  RawBlocks blocks;
  RawAcquisitionRecord first;
  RawAcquisitionRecord second;
  first.analog[0] = 0.5F;
  blocks.Feed(first, second);
  OPressureDevice device("Baromix", kCalPath);
  ASSERT_TRUE(device.Open(false));
  std::ofstream(platform::nativePath(kCalPath), std::ios::trunc) << "KORVANE";
  device.LoadTransducer(false);
  double psi = 0.0;
  ASSERT_TRUE(device.Read(psi));
  EXPECT_DOUBLE_EQ(psi, 50.0);
  EXPECT_EQ(prompter->texts().size(), 1U);
}

}  // namespace
}  // namespace baromix

namespace baromix {
namespace {

// Stamps follow the system time and never go back: a clock set back, or two
// values within one tick, give the previous stamp plus one.
TEST(PressureStampTest, NeverBackwards) {
  PressureStamp stamp;
  EXPECT_EQ(stamp.Next(1000), 1000U);
  EXPECT_EQ(stamp.Next(2000), 2000U);
  EXPECT_EQ(stamp.Next(2000), 2001U);
  EXPECT_EQ(stamp.Next(500), 2002U);
  EXPECT_EQ(stamp.Next(9000), 9000U);
}

}  // namespace
}  // namespace baromix

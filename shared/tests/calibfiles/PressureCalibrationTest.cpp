/*
 * Exercises CCalibPressure, which sorts the transducers of a file into an analog and a frequency
 * list and settles which one is current, and QuartzInputs, which supplies the channels for quartz
 * mode. Files are built from a header, a section with mode and index, and records appended by the
 * shared transducer helper, then read, written and read again. Mode and index together decide the
 * outcome: a transducer from one of the lists, or in quartz mode a coefficient file from a folder
 * listing. The last test fills registry settings and reads them back through QuartzInputs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/calibration/CCalibPressure.h"
#include "shared/calibration/CalibrationFileFrame.h"
#include "shared/registry/ORegistry.h"
#include "shared/registry/SettingsKeys.h"
#include "shared/tests/calibfiles/PressureFileBytes.h"
#include "shared/tests/calibframe/RefusedRead.h"
#include "testsupport/ByteBuilder.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using korvane::PRESSMULTIPOINTS_T;
using korvane::TransducerSettings;
using korvane::test::ByteBuilder;
using korvane::test::Bytes;
using korvane::test::expectRefused;
using korvane::test::factoryPressure;
using korvane::test::RefusedFile;
using korvane::test::transducer;

fs::path native(const std::string& stored) { return platform::nativePath(stored); }

// Section version 2 is the logger's form, which is also what a CCalibPressure built without
// arguments writes.
const Bytes kFactoryPressure = factoryPressure(2);

// As the pressure program writes it: section version 1, mode and index as
// given; analog "A1", "A2", a quartz-kind record, frequency "F1", "F2". A
// section version above 2 carries one word more.
Bytes programFile(std::int32_t mode, std::int32_t index, std::uint32_t sectionVersion = 1) {
  ByteBuilder b;
  b.str("KORVANE_CAL").str("Rig 7");  // 12 + 6 -> 18
  // Version 0 stops after the offset and the version, so the count follows at 26 and neither mode
  // nor index is in the file.
  if (sectionVersion == 0) {
    b.u32(0).u32(0);  // -> 26
  } else if (sectionVersion <= 2) {
    b.u32(38).u32(sectionVersion).i32(1).i32(mode).i32(index);  // -> 38
  } else {
    // The extra word moves the section end from 38 to 42, and the offset has to say so for a
    // reader to skip it.
    b.u32(42).u32(sectionVersion).i32(1).i32(mode).i32(index).u32(0xEEEEEEEE);  // -> 42
  }
  // The count covers all five records, the quartz-kind one included, although that one ends up in
  // neither list. The helper works out each record's end from the builder's current size, so
  // everything in front must already be appended when it is called.
  b.u32(5);
  transducer(b, "A1", 0, 100.0);
  transducer(b, "A2", 0, 200.0);
  transducer(b, "Quartz", 2, 300.0);
  transducer(b, "F1", 1, 400.0);
  transducer(b, "F2", 1, 500.0);
  b.u32(0).u32(0);
  return b;
}

std::vector<std::string> names(const TransducerList& list) {
  std::vector<std::string> out;
  for (const auto& t : list) out.push_back(t->GetName());
  return out;
}

TEST(PressureCalibrationFile, EachWriterWritesItsSectionVersion) {
  struct Case {
    const char* writer;
    CalibrationWriterForm form;
    std::uint32_t version;
  };
  for (const Case& c : {Case{"logger", CCalibPressure::kLoggerForm, 2},
                        Case{"pressure program", CCalibPressure::kPressureProgramForm, 1}}) {
    SCOPED_TRACE(c.writer);
    // Each writer gets its own path, so each starts with a missing file and has to create the
    // factory file in its own form.
    const std::string path = std::string("C:\\PressureForms\\") + c.writer + ".cal";
    CCalibPressure calib({}, c.form);
    ASSERT_TRUE(calib.ReadCalFile(path));
    EXPECT_EQ(korvane::test::readBytes(native(path)), factoryPressure(c.version));
    // Writing back what was just read must change nothing, which also shows that the form is kept
    // for later writes and not used for the factory file alone.
    ASSERT_TRUE(calib.WriteCalFile(path));
    EXPECT_EQ(korvane::test::readBytes(native(path)), factoryPressure(c.version));
  }
}

TEST(PressureCalibrationFile, MissingFileBecomesTheFactoryFile) {
  platform::ScopedRecordingPrompter prompter;
  // Only the parent folder is made; on a fresh tree "Pressure Indicator" is left for ReadCalFile
  // to create.
  fs::create_directories(native("C:\\Vessikon\\Korvane\\Calibration"));
  const std::string path = "C:\\Vessikon\\Korvane\\Calibration\\Pressure Indicator\\Baromix.cal";
  CCalibPressure calib;
  ASSERT_TRUE(calib.ReadCalFile(path));
  EXPECT_EQ(korvane::test::readBytes(native(path)), kFactoryPressure);
  EXPECT_TRUE(prompter->texts().empty());

  CCalibPressure again;
  ASSERT_TRUE(again.ReadCalFile(path));
  EXPECT_EQ(again.m_nMode, kPressureModeAnalog);
  EXPECT_EQ(again.m_nSelectedIndex, 0);
  EXPECT_EQ(names(again.m_aryAnalog), std::vector<std::string>{"Analog"});
  TransducerSettings s;
  ASSERT_TRUE(again.GetCurrentSettings(s));
  EXPECT_EQ(s.dFullScalePressure, 2000.0);
  EXPECT_EQ(s.dFullScaleVoltage, 4.5);
  EXPECT_EQ(s.dZeroVoltage, 0.3);
  EXPECT_EQ(s.nDamping, 4);
  EXPECT_EQ(s.nChannel, 2);
  // Each point holds its three numbers and its text in file order, so the two ends of the line are
  // 0.3 V at 0 and 4.5 V at 2000.
  EXPECT_EQ(again.GetCurrentTransducer()->m_aryPoints,
            (std::vector<PRESSMULTIPOINTS_T>{{0.0, 0.3, 0.0, ""}, {2000.0, 4.5, 2000.0, ""}}));
}

TEST(PressureCalibrationFile, ReadsTheProgramsListsAndSettlesTheSelection) {
  const std::string path = "C:\\PressureRead\\b.cal";
  struct Case {
    std::int32_t mode, index;
    std::uint32_t sectionVersion;
    std::int32_t settledMode, settledIndex;
    const char* current;
  };
  // Mode 0 picks from the analog list, mode 1 from the frequency list, and the index counts within
  // that list only: mode 1 with index 1 is "F2", although it is the fifth record. An index that
  // does not fit falls back to 0 in the same mode, while an unknown mode falls back to analog and
  // loses its index too, so 3/1 gives "A1" and not "A2".
  const Case cases[] = {
      {1, 1, 1, 1, 1, "F2"},  {1, 5, 1, 1, 0, "F1"},  // past the frequency list
      {0, -2, 2, 0, 0, "A1"},                         // negative
      {3, 1, 1, 0, 0, "A1"},                          // no such mode
      {1, 1, 0, 0, 0, "A1"},                          // version 0: no mode or index in the file
      {1, 1, 3, 1, 1, "F2"},                          // a newer section: its extra word is skipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << "/" << c.index << " v" << c.sectionVersion);
    korvane::test::writeBytes(native(path), programFile(c.mode, c.index, c.sectionVersion));
    CCalibPressure calib;
    ASSERT_TRUE(calib.ReadCalFile(path));
    EXPECT_EQ(calib.m_strName, "Rig 7");
    // "Quartz" stands between the analog and the frequency records, so these lists also show that
    // reading goes on correctly after a record that is left out.
    EXPECT_EQ(names(calib.m_aryAnalog), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_EQ(names(calib.m_aryFrequency), (std::vector<std::string>{"F1", "F2"}));
    EXPECT_EQ(calib.m_nMode, c.settledMode);
    EXPECT_EQ(calib.m_nSelectedIndex, c.settledIndex);
    ASSERT_NE(calib.GetCurrentTransducer(), nullptr);
    EXPECT_EQ(calib.GetCurrentTransducer()->GetName(), c.current);
  }
}

TEST(PressureCalibrationFile, WritesAllOrMarkedTransducersAndReadsThemBack) {
  const std::string path = "C:\\PressureWrite\\b.cal";
  korvane::test::writeBytes(native(path), programFile(1, 1));
  CCalibPressure calib;
  ASSERT_TRUE(calib.ReadCalFile(path));
  ASSERT_TRUE(calib.WriteCalFile("C:\\PressureWrite\\all.cal"));
  // The mark is set after the full file has been written, and the second argument below asks for
  // marked transducers only. "F1" is chosen because it is not the selected one: the mark decides,
  // not the selection.
  calib.m_aryFrequency[0]->m_nExportMark = 1;
  ASSERT_TRUE(calib.WriteCalFile("C:\\PressureWrite\\marked.cal", true));

  CCalibPressure all;
  ASSERT_TRUE(all.ReadCalFile("C:\\PressureWrite\\all.cal"));
  EXPECT_EQ(all.m_strName, "Factory cals");
  EXPECT_EQ(names(all.m_aryAnalog), (std::vector<std::string>{"A1", "A2"}));
  EXPECT_EQ(names(all.m_aryFrequency), (std::vector<std::string>{"F1", "F2"}));
  // The last record read, so an error in the length of an earlier one would show here. Its values
  // come from the transducer helper: channel 3, time sample 0.5, damping 8, and points ending at
  // the full scale of 500 given for "F2".
  const korvane::CTransducer& f2 = *all.m_aryFrequency[1];
  EXPECT_EQ(f2.m_Settings.nLinear, 1);
  EXPECT_EQ(f2.m_Settings.nPressureUnit, korvane::kPressureKPa);
  EXPECT_EQ(f2.m_Settings.nChannel, 3);
  EXPECT_EQ(f2.m_Settings.dTimeSample, 0.5);
  EXPECT_EQ(f2.m_Settings.nDamping, 8);
  EXPECT_EQ(f2.m_aryPoints, (std::vector<PRESSMULTIPOINTS_T>{{0, 0.5, 0, "c"}, {500, 4.5, 500, "c"}}));
  EXPECT_EQ(all.m_nMode, 1);
  EXPECT_EQ(all.m_nSelectedIndex, 1);

  CCalibPressure marked;
  ASSERT_TRUE(marked.ReadCalFile("C:\\PressureWrite\\marked.cal"));
  // The analog list stays empty because one frequency transducer was found; the default is added
  // only when both lists would be empty.
  EXPECT_TRUE(marked.m_aryAnalog.empty());
  EXPECT_EQ(names(marked.m_aryFrequency), std::vector<std::string>{"F1"});
}

TEST(PressureCalibrationFile, FileWithoutUsableTransducersGetsTheDefaultInMemoryOnly) {
  platform::ScopedRecordingPrompter prompter;
  const std::string path = "C:\\PressureEmpty\\b.cal";
  ByteBuilder onlyQuartz;
  // The header goes in first because the helper takes its end offset from the builder's size, 42
  // at that point.
  onlyQuartz.str("KORVANE_CAL").str("Rig 7").u32(38).u32(1).i32(1).i32(1).i32(0).u32(1);  // -> 42
  transducer(onlyQuartz, "Quartz", 2, 300.0);
  onlyQuartz.u32(0).u32(0);
  const Bytes none =
      ByteBuilder().str("KORVANE_CAL").str("Rig 7").u32(38).u32(1).i32(1).i32(1).i32(0).u32(0).u32(0).u32(0);
  // A count of 1 with nothing usable and a count of 0 must end the same way. Both files ask for
  // mode 1, yet the result is analog, since the default transducer that is added belongs to that
  // list.
  for (const Bytes& bytes : {onlyQuartz.bytes, none}) {
    korvane::test::writeBytes(native(path), bytes);
    CCalibPressure calib;
    ASSERT_TRUE(calib.ReadCalFile(path));
    EXPECT_EQ(calib.m_nMode, kPressureModeAnalog);
    EXPECT_EQ(names(calib.m_aryAnalog), std::vector<std::string>{"Analog"});
    EXPECT_TRUE(calib.m_aryFrequency.empty());
    // The default lives in memory only; the file is not rewritten, even though it was read
    // successfully.
    EXPECT_EQ(korvane::test::readBytes(native(path)), bytes);
  }
  EXPECT_TRUE(prompter->texts().empty());
}

TEST(PressureCalibrationFile, RefusedFilesKeepTheListsAndTheBytes) {
  const std::string path = "C:\\PressureRefused\\b.cal";
  const std::string damaged = korvane::CalibrationFileFrame::DamagedText(path);
  const Bytes good = programFile(1, 1);
  Bytes hugeCount = good;
  // The count takes bytes 38 to 41 with the low byte first, so the 5 becomes 0x7F000005, far more
  // records than the file could hold.
  hugeCount[41] = 0x7F;  // the count's high byte
  // The first record's end offset (after the file's head, its section and the
  // count, and the record's four words) one word short of its record.
  constexpr std::size_t kFirstRecordEnd = 18 + 20 + 4 + 16;
  std::uint32_t end = 0;
  // Reads the end offset the helper stored, 42 + 97 + 2 + 52 = 193, so that the patched value of
  // 189 still follows if the helper's layout changes. The copy goes through memcpy because the
  // byte position need not be aligned for a 32-bit read.
  std::memcpy(&end, good.data() + kFirstRecordEnd, 4);
  ByteBuilder shortEnd;
  shortEnd.raw(good).patch(kFirstRecordEnd, end - 4);
  const RefusedFile cases[] = {
      {"temperature file", ByteBuilder().str("KORVANE_CALORIN_CAL").str("x"),
       path + " file format is invalid!"},
      {"count beyond the bytes", hugeCount, damaged},
      {"cut in the last record", korvane::test::truncated(good, good.size() - 120), damaged},
      {"cut by one byte", korvane::test::truncated(good, good.size() - 1), damaged},
      {"a record's end offset before its end", shortEnd.bytes, damaged},
  };
  for (const RefusedFile& c : cases) {
    SCOPED_TRACE(c.what);
    CCalibPressure calib;
    calib.m_nSelectedIndex = 0;
    // A new object already holds one analog transducer with the factory values. Renaming it makes
    // it distinguishable both from the file's transducers and from a default put back after a
    // failed read.
    calib.m_aryAnalog[0]->SetName("Previous");
    expectRefused(path, c, [&] { return calib.ReadCalFile(path); });
    EXPECT_EQ(names(calib.m_aryAnalog), std::vector<std::string>{"Previous"});
    TransducerSettings s;  // the factory values a first load keeps
    ASSERT_TRUE(calib.GetCurrentSettings(s));
    EXPECT_EQ(s.dFullScalePressure, 2000.0);
    EXPECT_EQ(s.dFullScaleVoltage, 4.5);
    EXPECT_EQ(s.dZeroVoltage, 0.3);
    EXPECT_EQ(calib.GetCurrentTransducer()->GetPointCount(), 2);
  }
}

TEST(PressureCalibrationFile, QuartzModeTakesTheListedCoefficientFileAndTheProgramsInputs) {
  // File names are appended to this folder directly, so the constant has to end with its
  // separator.
  const std::string folder(korvane::kDefaultQuartzdyneFolder);
  const std::string coefficients = "QD 1\npressure\nx\n0\n0\n1.0\n0\n1\n0\n1.0\n0\n10\n2\n";
  // The files are created with "b.cff" first, so the expected order, "A.cff" then "b.cff", cannot
  // come from the order of creation.
  for (const char* name : {"b.cff", "A.cff"}) {
    korvane::test::writeBytes(native(folder + name), Bytes(coefficients.begin(), coefficients.end()));
  }
  const std::string path = "C:\\PressureQuartz\\b.cal";
  korvane::test::writeBytes(native(path), programFile(2, 1));

  // Gives pressure channel, pressure time sample, temperature channel and temperature time sample,
  // all different from the defaults 3, 1.0, 4 and 1.0, so the checks below can only pass with the
  // values handed in.
  CCalibPressure calib(QuartzInputs{5, 2.0, 6, 3.0});
  ASSERT_TRUE(calib.ReadCalFile(path));
  EXPECT_EQ(calib.m_nMode, kPressureModeQuartz);
  EXPECT_EQ(calib.m_aryCoefficientFiles, (std::vector<std::string>{folder + "A.cff", folder + "b.cff"}));
  // Index 1 counts in the folder listing here, not in a transducer list. The listing holds full
  // paths, while the chosen file is kept as a bare name, which ReadCoefficientFile has to join
  // with the folder again.
  EXPECT_EQ(calib.m_strCoefficientFile, "b.cff");
  EXPECT_EQ(calib.m_nPressureChannel, 5);
  EXPECT_EQ(calib.m_dPressureTimeSample, 2.0);
  EXPECT_EQ(calib.m_nTemperatureChannel, 6);
  EXPECT_EQ(calib.m_dTemperatureTimeSample, 3.0);
  TransducerSettings s;
  // Quartz mode has no current transducer, so callers must be ready for false here and a null
  // pointer below, even though the file's analog and frequency records were valid.
  EXPECT_FALSE(calib.GetCurrentSettings(s));
  EXPECT_EQ(calib.GetCurrentTransducer(), nullptr);
  korvane::QuartzdyneCoefficients q;
  ASSERT_TRUE(calib.ReadCoefficientFile(q));
  EXPECT_EQ(q.aryCoefficients, (std::vector<double>{10.0, 2.0}));

  korvane::test::writeBytes(native(path), programFile(2, 7));
  CCalibPressure pastTheListing;
  ASSERT_TRUE(pastTheListing.ReadCalFile(path));
  // Unlike the other two modes, an index past the listing is kept and not reset to 0; the empty
  // file name is the sign that nothing is chosen, and ReadCoefficientFile returns false for it.
  EXPECT_EQ(pastTheListing.m_nSelectedIndex, 7);
  EXPECT_TRUE(pastTheListing.m_strCoefficientFile.empty());
  EXPECT_FALSE(pastTheListing.ReadCoefficientFile(q));

  korvane::test::writeBytes(native(path), programFile(0, 0));
  CCalibPressure analog;
  ASSERT_TRUE(analog.ReadCalFile(path));
  EXPECT_EQ(analog.m_nPressureChannel, 3);
  // The coefficient files are still in the folder at this point, so the false comes from the
  // analog mode and not from a missing file.
  EXPECT_FALSE(analog.ReadCoefficientFile(q));
  // The folder is the default one and not this test's own, so files left behind would turn up in
  // the listing of a later quartz read.
  for (const char* name : {"b.cff", "A.cff"}) fs::remove(native(folder + name));
}

TEST(PressureCalibrationFile, QuartzInputsAreThePressureProgramsSettings) {
  {
    // The block closes both keys before anything is read back. Each program has a key of its own,
    // so one program's settings must not show up in another's inputs.
    korvane::ORegistry settings(platform::HKEY_CURRENT_USER, SettingsKey("Baromix2"), false);
    ASSERT_TRUE(settings.SetDWord("Pressure Chn", 1));
    ASSERT_TRUE(settings.SetDWord("Temperature Chn", 2));
    ASSERT_TRUE(settings.SetDouble("Pressure TimeSample", 0.5));
    ASSERT_TRUE(settings.SetDouble("Temperature TimeSample", 2.5));
    korvane::ORegistry partial(platform::HKEY_CURRENT_USER, SettingsKey("Baromix3"), false);
    ASSERT_TRUE(partial.SetDWord("Temperature Chn", 1));
  }
  struct Case {
    const char* program;
    QuartzInputs expected;
  };
  // Values are listed as pressure channel, pressure time sample, temperature channel, temperature
  // time sample. Each one falls back on its own: "Baromix3" has only the temperature channel
  // stored, so it reads 1 there and 3, 1.0 and 1.0 elsewhere.
  const Case cases[] = {
      {"Baromix2", {1, 0.5, 2, 2.5}},
      {"Baromix3", {3, 1.0, 1, 1.0}},  // what is missing keeps its default
      {"Baromix", {3, 1.0, 4, 1.0}},   // no settings at all
  };
  platform::ScopedRecordingPrompter prompter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const QuartzInputs read = QuartzInputs::Read(c.program);
    EXPECT_EQ(read.nPressureChannel, c.expected.nPressureChannel);
    EXPECT_EQ(read.dPressureTimeSample, c.expected.dPressureTimeSample);
    EXPECT_EQ(read.nTemperatureChannel, c.expected.nTemperatureChannel);
    EXPECT_EQ(read.dTemperatureTimeSample, c.expected.dTemperatureTimeSample);
  }
  EXPECT_TRUE(prompter->texts().empty());  // missing settings are no error
}

}  // namespace
}  // namespace korvane

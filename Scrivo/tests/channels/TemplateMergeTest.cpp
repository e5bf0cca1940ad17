// The template merge both ways and the loading of the devices.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FakeDevice.h"
#include "Scrivo/channels/ChannelCalibration.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/calibration/CCalibrationTemplate.h"
#include "testsupport/ByteBuilder.h"

namespace scrivo::test {
namespace {

// The template constant is a Windows path, so it goes through nativePath before the file system
// sees it. Reading, writing and clean-up all use this one helper and so act on the same file.
std::filesystem::path TemplateFile() { return platform::nativePath(korvane::kCalibrationTemplateFile); }

// The bytes are returned unconverted, so the expected texts have to spell out each \r\n.
std::string TemplateText() {
  const korvane::test::Bytes bytes = korvane::test::readBytes(TemplateFile());
  return std::string(bytes.begin(), bytes.end());
}

void WriteTemplate(const std::string& text) {
  korvane::test::writeBytes(TemplateFile(), korvane::test::Bytes(text.begin(), text.end()));
}

// Member order matters here: the fake devices are made with log_, and calibration_ works on
// settings_, so each is declared after what it uses and destroyed before it.
class TemplateMerge : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(TemplateFile().parent_path());  // the suite's data root
    // A template left by an earlier test would be merged into this one's entries. When there is no
    // file, remove just returns false.
    std::filesystem::remove(TemplateFile());
  }

  // The data type is set first because BuildDevices makes the entries from it. Tests therefore
  // call Build before they touch Entry or read the template.
  void Build(int dataType) {
    settings_.SetDataType(dataType);
    settings_.BuildDevices();
  }
  // Returns a reference into the settings, so a test can change an entry in place before the
  // merge. A kind that the data type lacks throws and fails the test, where a made-up entry could
  // hide the mistake.
  DATASETTINGS_T& Entry(int kind) {
    for (DATASETTINGS_T& entry : settings_.m_aryDataSettings) {
      if (entry.nKind == kind) return entry;
    }
    throw std::out_of_range("no such channel");
  }

  DeviceLog log_;
  ChannelSettings settings_{{}, fakeDevices(log_)};
  ChannelCalibration calibration_{settings_};
};

// The read has to come before InitDevices: it settles each entry's calibration file, and the
// devices then load from those paths.
TEST_F(TemplateMerge, WithoutATemplateEveryEnabledChannelWritesItsDefaultLine) {
  Build(2);
  calibration_.ReadCalibrationTemplate();
  calibration_.InitDevices();
  // The rate channel shares the flow meter's key; being later, its label is the title.
  EXPECT_EQ(TemplateText(),
            "Heftor;C:\\Vessikon\\Korvane\\Calibration\\Weight Indicator\\Heftor.cal;Tension\r\n"
            "Baromix;C:\\Vessikon\\Korvane\\Calibration\\Pressure Indicator\\Baromix.cal;Pressure\r\n"
            "Baromix2;C:\\Vessikon\\Korvane\\Calibration\\Pressure Indicator\\Baromix2.cal;Pressure2\r\n"
            "Calorin;C:\\Vessikon\\Korvane\\Calibration\\Calorin\\Calorin.cal;Temperature\r\n"
            "Calorin2;C:\\Vessikon\\Korvane\\Calibration\\Calorin\\Calorin2.cal;Temperature2\r\n"
            "Rivulon;C:\\Vessikon\\Korvane\\Calibration\\Flow Meter\\Rivulon.cal;Rate\r\n");
  // Six loads in channel order. The volume and rate channels share the Rivulon file, which is
  // loaded once and not once per channel.
  EXPECT_EQ(log_.loaded, (std::vector<std::string>{
                             "C:\\Vessikon\\Korvane\\Calibration\\Weight Indicator\\Heftor.cal",
                             "C:\\Vessikon\\Korvane\\Calibration\\Pressure Indicator\\Baromix.cal",
                             "C:\\Vessikon\\Korvane\\Calibration\\Pressure Indicator\\Baromix2.cal",
                             "C:\\Vessikon\\Korvane\\Calibration\\Calorin\\Calorin.cal",
                             "C:\\Vessikon\\Korvane\\Calibration\\Calorin\\Calorin2.cal",
                             "C:\\Vessikon\\Korvane\\Calibration\\Flow Meter\\Rivulon.cal",
                         }));
}

// Merges a hand-edited template in both directions: its values go into the entries first, then the
// text written back is compared in full.
TEST_F(TemplateMerge, TheTemplatesFilesAndTitlesReachTheEntriesAndMissingKeysReachTheTemplate) {
  // Each line is an edge case: a blank line, blanks before the key and the file, a second
  // semicolon that belongs to the title, an empty title, a line with no separator and a key with a
  // trailing blank.
  WriteTemplate(
      "\r\n"
      "   Baromix; D:\\cal\\mud.cal ;Mud; pump side\r\n"
      "Baromix2;D:\\cal\\p2.cal;\r\n"
      "Calorin\r\n"
      "Heftor ;D:\\cal\\h.cal;Hook\r\n"
      "Rivulon;D:\\cal\\flow.cal;Mud\r\n");
  Build(2);
  // A label that is neither the default nor in the template, so the check below proves that the
  // merge replaced it.
  Entry(kKindPressure2).strLabel = "old";
  calibration_.ReadCalibrationTemplate();

  EXPECT_EQ(Entry(kKindPressure).strCalFile, "D:\\cal\\mud.cal ");  // blanks before the separator stay
  EXPECT_EQ(Entry(kKindPressure).strLabel, "Mud; pump side");
  EXPECT_EQ(Entry(kKindPressure2).strLabel, "Pressure2");  // an empty title restores the kind's name
  EXPECT_EQ(Entry(kKindVolume).strLabel, "Volume");        // a flow kind's title is its flow label
  EXPECT_EQ(Entry(kKindVolume).strFlowLabel, "Mud");
  EXPECT_EQ(Entry(kKindRate).strFlowLabel, "Mud");
  EXPECT_EQ(Entry(kKindRate).strCalFile, "D:\\cal\\flow.cal");
  // "Heftor " is another key; "Calorin" alone has no file: both keep the defaults.
  EXPECT_EQ(Entry(kKindTension).strCalFile,
            "C:\\Vessikon\\Korvane\\Calibration\\Weight Indicator\\Heftor.cal");
  EXPECT_EQ(Entry(kKindTemperature).strCalFile, "C:\\Vessikon\\Korvane\\Calibration\\Calorin\\Calorin.cal");

  // Known lines keep their order, and the unknown key "Heftor " survives. The blank line and the
  // leading blanks are gone, the bare "Calorin" is completed where it stood, and the keys that
  // were missing, Heftor and Calorin2, follow at the end.
  EXPECT_EQ(TemplateText(),
            "Baromix;D:\\cal\\mud.cal ;Mud; pump side\r\n"
            "Baromix2;D:\\cal\\p2.cal;\r\n"
            "Calorin;C:\\Vessikon\\Korvane\\Calibration\\Calorin\\Calorin.cal;Temperature\r\n"
            "Heftor ;D:\\cal\\h.cal;Hook\r\n"
            "Rivulon;D:\\cal\\flow.cal;Mud\r\n"
            "Heftor;C:\\Vessikon\\Korvane\\Calibration\\Weight Indicator\\Heftor.cal;Tension\r\n"
            "Calorin2;C:\\Vessikon\\Korvane\\Calibration\\Calorin\\Calorin2.cal;Temperature2\r\n");
}

// The opposite of the pressure case above: an empty title does not bring back a default flow
// label, it clears the label. "Mud" is set beforehand so that the clearing can be seen.
TEST_F(TemplateMerge, AnEmptyTitleEmptiesAFlowLabel) {
  WriteTemplate("Rivulon;D:\\cal\\flow.cal;\r\n");
  Build(5);
  Entry(kKindVolume).strFlowLabel = "Mud";
  calibration_.ReadCalibrationTemplate();
  EXPECT_EQ(Entry(kKindVolume).strFlowLabel, "");
  EXPECT_EQ(Entry(kKindVolume).strLabel, "Volume");
}

TEST_F(TemplateMerge, DisabledEntriesNeitherMergeNorLoad) {
  Build(8);
  // Has to happen between Build and the read, since the merge already skips disabled entries when
  // it adds missing lines.
  Entry(kKindPressure2).bEnabled = 0;
  calibration_.ReadCalibrationTemplate();
  calibration_.InitDevices();
  EXPECT_EQ(TemplateText().find("Baromix2"), std::string::npos);
  EXPECT_EQ(log_.loaded.size(), 2u);
}

TEST_F(TemplateMerge, ATemplateThatCannotBeReadIsLeftAsItIs) {
  // The length is given because the text holds a zero byte; without it the string would end after
  // "Baromix;". The 15 bytes are 8 up to the first semicolon, 3 control bytes, ";x" and the line
  // end.
  const std::string binary("Baromix;\0\x01\x02;x\r\n", 15);
  WriteTemplate(binary);
  platform::ScopedRecordingPrompter prompter;
  Build(8);
  calibration_.ReadCalibrationTemplate();
  // Compared byte for byte: the enabled channels' missing lines are not added to such a file
  // either.
  EXPECT_EQ(TemplateText(), binary);
}

}  // namespace
}  // namespace scrivo::test

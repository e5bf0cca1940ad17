/*
 * Exercises CCalibrationTemplate as text, as a list of entries and as a file, together with the
 * default calibration for each channel kind. Reading parses lines of key, calibration file and
 * title into entries; SetEntry changes them in memory, and WriteTemplateFile puts the whole list
 * back in one normal form. The outcome of the read governs the write that follows: an absent
 * template may be created, an unreadable one is left as it is, and of two possible places the one
 * that was read is written. The file tests share fixed paths, which their fixture clears
 * beforehand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/calibration/CCalibrationTemplate.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<CALIBTEMPLATE_T>;

// Binary mode keeps CR and LF as they are stored, which the comparisons below depend on.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  // The unnamed stream is destroyed at the end of the statement, so the bytes are in the file
  // before the caller goes on.
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(CalibrationTemplateText, LinesSplitAsTheSuiteReadsThem) {
  struct Case {
    const char* what;
    std::string text;
    Entries entries;
  };
  // Blanks are dropped at the start of a line and after the two separators, but stay in front of a
  // separator and at the end. Just the first two semicolons split, so later ones belong to the
  // title: "Calorin;  C:\t.cal  ;\t Hot; or;cold " gives "C:\t.cal  " and "Hot; or;cold ".
  const Case cases[] = {
      {"key alone", "Heftor\r\n", {{"Heftor", "", ""}}},
      {"key alone keeps trailing blanks", "Heftor  \r\n", {{"Heftor  ", "", ""}}},
      {"three fields", "Baromix;C:\\p.cal;Pressure\r\n", {{"Baromix", "C:\\p.cal", "Pressure"}}},
      {"blank before the first separator stays in the key",
       "Heftor ;C:\\w.cal;Weight\r\n",
       {{"Heftor ", "C:\\w.cal", "Weight"}}},
      {"blanks after separators go, before the second stay, title keeps separators",
       "Calorin;  C:\\t.cal  ;\t Hot; or;cold \r\n",
       {{"Calorin", "C:\\t.cal  ", "Hot; or;cold "}}},
      {"no second separator", "Rivulon; C:\\f.cal\r\n", {{"Rivulon", "C:\\f.cal", ""}}},
      {"empty fields", "Filumet;;\r\n;C:\\x.cal;T\r\n", {{"Filumet", "", ""}, {"", "C:\\x.cal", "T"}}},
      {"empty calibration file, title kept", "Rotondo; ; Tach\r\n", {{"Rotondo", "", "Tach"}}},
      {"blank and white lines skipped, leading white space dropped",
       "\r\n   \r\n\t\r\n  Heftor;a;b\r\n\r\n\v\f Baromix;c;d",
       {{"Heftor", "a", "b"}, {"Baromix", "c", "d"}}},
      {"LF and CRLF line ends, last line without one",
       "A;1;x\nB;2;y\r\nC;3;z",
       {{"A", "1", "x"}, {"B", "2", "y"}, {"C", "3", "z"}}},
      {"one CR removed per line end", "A;1;x\r\r\n", {{"A", "1", "x\r"}}},
      {"8-bit text kept as bytes",
       "Calorin;C:\\t.cal;Temp \xB0"
       "C\r\n",
       {{"Calorin", "C:\\t.cal",
         "Temp \xB0"
         "C"}}},
      {"equal keys all kept in order", "K;1;a\r\nK;2;b\r\n", {{"K", "1", "a"}, {"K", "2", "b"}}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Entries parsed = CCalibrationTemplate::ParseTemplateText(c.text);
    EXPECT_EQ(parsed, c.entries);
    // Formatting may change the text, for example "Heftor" to "Heftor;;", so the round trip
    // compares the entries and not the characters.
    EXPECT_EQ(CCalibrationTemplate::ParseTemplateText(CCalibrationTemplate::FormatTemplateText(parsed)),
              parsed);
  }
}

TEST(CalibrationTemplateText, WrittenWithBothSeparatorsAndCrLf) {
  const Entries entries = {{"Heftor", "C:\\w.cal", "Weight"}, {"Baromix2", "", ""}, {"", "", "Only title"}};
  // Both separators are written even when the fields are empty, and the last line gets its CRLF
  // too.
  EXPECT_EQ(CCalibrationTemplate::FormatTemplateText(entries),
            "Heftor;C:\\w.cal;Weight\r\nBaromix2;;\r\n;;Only title\r\n");
}

TEST(CalibrationTemplateEntries, LookupAndSetEntry) {
  CCalibrationTemplate calibrationTemplate;
  calibrationTemplate.AddEntry("Heftor", "", "");
  calibrationTemplate.AddEntry("Baromix", "C:\\b.cal", "Press");
  calibrationTemplate.AddEntry("Baromix", "C:\\second.cal", "Dup");
  // Returns the index of the new entry, here 3 after three others. Adding does not look for an
  // equal key, so the second Baromix is kept.
  EXPECT_EQ(calibrationTemplate.AddEntry("Calorin ", "C:\\c.cal", ""), 3);

  struct Case {
    const char* key;
    bool found;
    const char* calFile;
    const char* title;
  };
  // A false result has two forms. A missing key leaves both outputs untouched, while a key with an
  // empty calibration file overwrites them with that entry's fields. The preset "kept" tells the
  // two apart.
  const Case cases[] = {
      {"Heftor", false, "", ""},                // key alone: empty calibration file
      {"Baromix", true, "C:\\b.cal", "Press"},  // the first of two
      {"baromix", false, "kept", "kept"},       // case matters
      {"Calorin", false, "kept", "kept"},       // no trimming
      {"Calorin ", true, "C:\\c.cal", ""},
      {"Missing", false, "kept", "kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::string calFile = "kept";
    std::string title = "kept";
    EXPECT_EQ(calibrationTemplate.Lookup(c.key, calFile, title), c.found);
    EXPECT_EQ(calFile, c.calFile);
    EXPECT_EQ(title, c.title);
  }

  // Replaces the first entry with that key, the same one Lookup finds, and leaves the duplicate
  // alone. A key not in the list is added at the end.
  calibrationTemplate.SetEntry("Baromix", "C:\\new.cal", "New");
  calibrationTemplate.SetEntry("Rivulon", "C:\\f.cal", "Rate");
  EXPECT_EQ(calibrationTemplate.GetEntries(), (Entries{{"Heftor", "", ""},
                                                       {"Baromix", "C:\\new.cal", "New"},
                                                       {"Baromix", "C:\\second.cal", "Dup"},
                                                       {"Calorin ", "C:\\c.cal", ""},
                                                       {"Rivulon", "C:\\f.cal", "Rate"}}));
  // Five entries make 0 to 4 the valid indexes.
  EXPECT_THROW(calibrationTemplate.GetAt(5), std::out_of_range);
  EXPECT_THROW(calibrationTemplate.GetAt(-1), std::out_of_range);
}

TEST(CalibrationTemplateEntries, DefaultCalibrationPerChannelKind) {
  struct Case {
    int kind;
    const char* key;
    const char* calFile;
  };
  // Kinds of one instrument are not all consecutive: weight has 4 and 18, pressure 5, 6 and 17.
  // The kind therefore cannot be computed from the number in the key.
  const Case cases[] = {
      {4, "Heftor", "C:\\Vessikon\\Korvane\\Calibration\\Weight Indicator\\Heftor.cal"},
      {18, "Heftor2", "C:\\Vessikon\\Korvane\\Calibration\\Weight Indicator\\Heftor2.cal"},
      {5, "Baromix", "C:\\Vessikon\\Korvane\\Calibration\\Pressure Indicator\\Baromix.cal"},
      {6, "Baromix2", "C:\\Vessikon\\Korvane\\Calibration\\Pressure Indicator\\Baromix2.cal"},
      {17, "Baromix3", "C:\\Vessikon\\Korvane\\Calibration\\Pressure Indicator\\Baromix3.cal"},
      {7, "Calorin", "C:\\Vessikon\\Korvane\\Calibration\\Calorin\\Calorin.cal"},
      {8, "Calorin2", "C:\\Vessikon\\Korvane\\Calibration\\Calorin\\Calorin2.cal"},
      {9, "Calorin3", "C:\\Vessikon\\Korvane\\Calibration\\Calorin\\Calorin3.cal"},
      {10, "Calorin4", "C:\\Vessikon\\Korvane\\Calibration\\Calorin\\Calorin4.cal"},
      {13, "Rivulon", "C:\\Vessikon\\Korvane\\Calibration\\Flow Meter\\Rivulon.cal"},
      {14, "Rivulon2", "C:\\Vessikon\\Korvane\\Calibration\\Flow Meter\\Rivulon2.cal"},
      {15, "Filumet", "C:\\Vessikon\\Korvane\\Calibration\\Line Thickness\\Filumet.cal"},
      {16, "Rotondo", "C:\\Vessikon\\Korvane\\Calibration\\Rotondo\\Rotondo.cal"},
      // No row: Date, Time, Depth, Speed, the rates, out of range.
      {-1, "before", "before"},
      {0, "before", "before"},
      {1, "before", "before"},
      {2, "before", "before"},
      {3, "before", "before"},
      {11, "before", "before"},
      {12, "before", "before"},
      {19, "before", "before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::string key = "before";
    std::string calFile = "before";
    // A row whose key is "before" expects false and unchanged outputs. Building a std::string
    // makes the comparison go by content instead of by pointer.
    EXPECT_EQ(GetDefaultCalibration(c.kind, key, calFile), std::string(c.key) != "before");
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(calFile, c.calFile);
  }
}

// Each test starts without a template on drive C: or drive D:.
class CalibrationTemplateFile : public testing::Test {
 protected:
  void SetUp() override {
    // These are the folders the tests below write to; anything left in them would decide which
    // file the next test reads.
    for (const char* stored : {"C:\\Vessikon", "C:\\Korvane", "D:\\Field"}) {
      fs::remove_all(platform::nativePath(stored));
    }
    // Gives the template its folder back, since the test that creates an absent template writes
    // without first making one.
    fs::create_directories(platform::nativePath("C:\\Vessikon\\Korvane"));
  }

  const fs::path loggerFile = platform::nativePath(kCalibrationTemplateFile);
};

TEST_F(CalibrationTemplateFile, ReadsSuiteFileAndRewritesItInNormalForm) {
  writeBytes(loggerFile,
             "  Heftor; C:\\Vessikon\\Korvane\\Calibration\\Weight Indicator\\Heftor.cal ;Hook load\r\n"
             "\r\n"
             "Heftor;C:\\other.cal;Second\n"
             "Baromix\r\n"
             "\t\r\n"
             "Calorin ;C:\\t.cal; Temp; inner\r\n");
  CCalibrationTemplate calibrationTemplate;
  // Reading replaces the list instead of adding to it: this entry is gone afterwards, and the
  // count below is that of the file.
  calibrationTemplate.AddEntry("dropped by the read", "", "");
  ASSERT_TRUE(calibrationTemplate.ReadTemplateFile());
  EXPECT_EQ(calibrationTemplate.GetReadResult(), CCalibrationTemplate::ReadResult::Read);
  // Of the six lines, the empty one and the one with a tab are skipped.
  ASSERT_EQ(calibrationTemplate.GetSize(), 4);

  calibrationTemplate.SetEntry("Heftor", "C:\\new.cal", "Hook");
  ASSERT_TRUE(calibrationTemplate.WriteTemplateFile());
  // The first Heftor is changed in its place, the key alone gains its separators, and the bare LF
  // becomes CRLF. The title "Temp; inner" loses its leading blank but keeps its semicolon.
  EXPECT_EQ(readBytes(loggerFile),
            "Heftor;C:\\new.cal;Hook\r\n"
            "Heftor;C:\\other.cal;Second\r\n"
            "Baromix;;\r\n"
            "Calorin ;C:\\t.cal;Temp; inner\r\n");
  // Nothing but the template is left in its folder (no temporary file).
  EXPECT_EQ(std::distance(fs::directory_iterator(loggerFile.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(CalibrationTemplateFile, AbsentTemplateMayBeCreated) {
  CCalibrationTemplate calibrationTemplate;
  EXPECT_FALSE(calibrationTemplate.ReadTemplateFile());
  // The read returns false for an absent and for an unreadable template alike; this result tells
  // them apart, and of the two Absent is the one that permits a write.
  EXPECT_EQ(calibrationTemplate.GetReadResult(), CCalibrationTemplate::ReadResult::Absent);
  EXPECT_EQ(calibrationTemplate.GetSize(), 0);
  std::string key, calFile;
  GetDefaultCalibration(7, key, calFile);
  calibrationTemplate.SetEntry(key, calFile, "Temperature");
  ASSERT_TRUE(calibrationTemplate.WriteTemplateFile());
  EXPECT_EQ(readBytes(loggerFile),
            "Calorin;C:\\Vessikon\\Korvane\\Calibration\\Calorin\\Calorin.cal;Temperature\r\n");
}

TEST_F(CalibrationTemplateFile, DamagedTemplateIsNeverReplaced) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"binary bytes", std::string("Heftor;C:\\w.cal;W\r\n\0\x01\x02", 22)},
      {"larger than any template", std::string(CCalibrationTemplate::kMaxFileSize + 1, 'x')},
  };
  const std::vector<std::string> namedInABox{CCalibrationTemplate::UnreadableText(kCalibrationTemplateFile)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(loggerFile, c.bytes);
    // Records the message boxes so that their texts can be compared; a new one for each case
    // starts with an empty list.
    platform::ScopedRecordingPrompter boxes;
    CCalibrationTemplate calibrationTemplate;
    EXPECT_FALSE(calibrationTemplate.ReadTemplateFile());
    EXPECT_EQ(boxes->texts(), namedInABox);
    EXPECT_EQ(calibrationTemplate.GetReadResult(), CCalibrationTemplate::ReadResult::Unreadable);
    EXPECT_EQ(calibrationTemplate.GetSize(), 0);
    // Entries can still be set in memory after a failed read, but the write is refused and the
    // file keeps its bytes. Otherwise a list with a single default entry would replace the user's
    // template.
    calibrationTemplate.SetEntry("Heftor", "C:\\default.cal", "Tension");
    EXPECT_FALSE(calibrationTemplate.WriteTemplateFile());
    EXPECT_EQ(readBytes(loggerFile), c.bytes);
  }

  // A folder where the file should be cannot be read either.
  fs::remove(loggerFile);
  // The file had to be removed first, as a folder cannot be created under a name that a file
  // holds.
  fs::create_directory(loggerFile);
  platform::ScopedRecordingPrompter boxes;
  CCalibrationTemplate calibrationTemplate;
  EXPECT_FALSE(calibrationTemplate.ReadTemplateFile());
  EXPECT_EQ(boxes->texts(), namedInABox);
  EXPECT_EQ(calibrationTemplate.GetReadResult(), CCalibrationTemplate::ReadResult::Unreadable);
  EXPECT_FALSE(calibrationTemplate.WriteTemplateFile());
  EXPECT_TRUE(fs::is_directory(loggerFile));
}

TEST_F(CalibrationTemplateFile, WeightProgramLooksAtTheDriveRootFirst) {
  const fs::path atRoot = platform::nativePath("C:\\Korvane\\KorvaneCalibration.krct");
  const fs::path underVessikon = loggerFile;
  struct Case {
    const char* what;
    bool rootFile;
    bool vessikonFile;
    const char* readsTitle;  // nullptr: the read fails
    fs::path writes;
  };
  const Case cases[] = {
      {"both: the drive root wins", true, true, "root", atRoot},
      {"only at the drive root", true, false, "root", atRoot},
      {"only under C:\\Vessikon", false, true, "vessikon", underVessikon},
      {"neither: read fails, write goes under C:\\Vessikon", false, false, nullptr, underVessikon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The write at the end of each round leaves a template behind, so both places are emptied
    // before the next case sets up its own.
    fs::remove(atRoot);
    fs::remove(underVessikon);
    if (c.rootFile) writeBytes(atRoot, "Heftor;C:\\r.cal;root\r\n");
    if (c.vessikonFile) writeBytes(underVessikon, "Heftor;C:\\v.cal;vessikon\r\n");

    // An empty first root stands for the drive root, so C:\Korvane is tried before the folder
    // under C:\Vessikon.
    CCalibrationTemplate calibrationTemplate("", kWeightProgramSecondRoot);
    EXPECT_EQ(calibrationTemplate.ReadTemplateFile(), c.readsTitle != nullptr);
    std::string calFile, title;
    calibrationTemplate.Lookup("Heftor", calFile, title);
    // After a failed read the list is empty and Lookup leaves title as it was, hence the empty
    // string.
    EXPECT_EQ(title, c.readsTitle ? c.readsTitle : "");

    calibrationTemplate.SetEntry("Heftor", "C:\\written.cal", "written");
    ASSERT_TRUE(calibrationTemplate.WriteTemplateFile());
    // One line is expected in each case: SetEntry replaces the Heftor entry that was read, or adds
    // it to an empty list.
    EXPECT_EQ(readBytes(c.writes), "Heftor;C:\\written.cal;written\r\n");
  }
}

TEST_F(CalibrationTemplateFile, WeightProgramRootsMayNameAnotherDrive) {
  const fs::path onD = platform::nativePath("D:\\Field\\Korvane\\KorvaneCalibration.krct");
  writeBytes(onD, "Heftor2;D:\\h2.cal;Line 2\r\n");
  CCalibrationTemplate calibrationTemplate("D:\\Field", kWeightProgramSecondRoot);
  // Before any read the path already names the place under the first root, with \Korvane and the
  // file name added to D:\Field.
  EXPECT_EQ(calibrationTemplate.GetTemplatePath(), "D:\\Field\\Korvane\\KorvaneCalibration.krct");
  ASSERT_TRUE(calibrationTemplate.ReadTemplateFile());
  std::string calFile, title;
  EXPECT_TRUE(calibrationTemplate.Lookup("Heftor2", calFile, title));
  EXPECT_EQ(calFile, "D:\\h2.cal");
}

}  // namespace
}  // namespace korvane

// The program's settings dialogs as the operator works them: typed values
// through OK into the settings (and the settings file at exit), the
// Preferences' mappings and refusals, the data-source list, and the graph
// window's Data Type, Calibration Information and Data Scale commands.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "KRReport/data/CKorvaneData.h"
#include "KRReport/datatypes/TraceCodeAt.h"
#include "KRReport/datatypes/TraceDataTypes.h"
#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/settings/DataSource.h"
#include "KRReport/settings/ReportSettingsFile.h"
#include "KRReport/tests/dialogs/DialogTestSupport.h"
#include "KRReport/tests/graphdraw/SyntheticRecording.h"
#include "KRReport/ui/CKRReportApp.h"
#include "KRReport/ui/CKRReportView.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/files/SuiteFolders.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/TestEnvironment.h"

namespace krreport {
namespace {

using test::Choose;
using test::Control;
using test::TypeInto;

// The two conversions mirror each other for positions that have a kind, but both fall back to the
// first entry instead of reporting a failure. A caller that must tell "first" from "not found"
// can't do so from the answer alone.
TEST(DataSourceList, PositionsAndKindsConvertBothWays) {
  // The kinds are listed by position and are not in numeric order: position 7 holds kind 10,
  // position 8 holds kind 9, and kind 8 has no position. The table needs an entry for each
  // position below kDataSourceCount, because the loop indexes it without another check.
  const int kinds[] = {1, 2, 3, 4, 5, 6, 7, 10, 9, 11, 12, 13, 14, 15};
  for (int position = 0; position < kDataSourceCount; ++position) {
    EXPECT_EQ(DataKindFromSourceIndex(position), kinds[position]) << position;
    EXPECT_EQ(SourceIndexFromDataKind(kinds[position]), position) << position;
  }
  // Passing true appends "Unknown" as a fifteenth name, at position 14, which has no kind of its
  // own. Passing false leaves the fourteen names that match the table above.
  const std::vector<std::string> names = DataSourceNames(true);
  ASSERT_EQ(names.size(), 15u);
  EXPECT_EQ(names[12], "Depth | 2 Tensions");
  EXPECT_EQ(names[7], "Four Temperatures");
  EXPECT_EQ(names[14], "Unknown");
  EXPECT_EQ(DataSourceNames(false).size(), 14u);
  // Position 14 is "Unknown" in the longer list, yet it converts to kind 1 just as -1 or 99 does.
  // Dialogs that offer "Unknown" therefore have to decide for themselves whether it means
  // something else.
  for (const int outside : {-1, 14, 15, 99}) EXPECT_EQ(DataKindFromSourceIndex(outside), 1) << outside;
  // Kind 8 is the gap inside the table, while 0 and 16 lie just outside it. All three answer
  // position 0, the same answer as for kind 1.
  for (const int missing : {0, 8, 16}) EXPECT_EQ(SourceIndexFromDataKind(missing), 0) << missing;
}

// OK (id 1) as the operator presses it.
int PressOk(QDialog& dialog) {
  // The click goes through the button's own connection, which a direct accept() would bypass.
  // result() is read afterwards and becomes the answer handed back to the dialog runner.
  Control<QPushButton>(dialog, "1")->click();
  return dialog.result();
}

// Binary mode keeps the bytes from being translated. A file that can't be opened yields an empty
// vector, so a missing settings file shows up as a failed comparison and not as an exception.
std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The application with its main frame; every dialog it or a graph window
// opens is answered by `answer`.
struct SettingsDialogsTest : ::testing::Test {
  // The order matters. The prompter is in place before the program can show a message, and both
  // settings files are removed before InitInstance, so that values saved by an earlier test can't
  // replace the defaults the tests expect, such as the interval "1.00". Removing a file that
  // doesn't exist is no error.
  void SetUp() override {
    platform::setPrompter(prompter);
    korvane::CreateSuiteFolders();
    std::filesystem::remove(ReportSettingsFile::ReportPath());
    std::filesystem::remove(ReportSettingsFile::DefaultPath());
    ASSERT_TRUE(app.InitInstance({}));
    // The runner looks up `answer` each time a dialog opens, so a test can assign a new one
    // between two commands. Nested dialogs come through here too and are counted in `opened`. With
    // no answer set, the dialog counts as cancelled.
    app.MainFrame()->SetDialogRunner([this](QDialog& dialog) {
      ++opened;
      return answer ? answer(dialog) : int(QDialog::Rejected);
    });
  }
  // This also runs after the test that calls ExitInstance itself, so a second call has to be
  // harmless. The prompter is released last, which lets it catch messages shown during the exit.
  void TearDown() override {
    app.ExitInstance();
    platform::setPrompter(nullptr);
  }

  // A graph window over ten minutes of samples, one a second.
  CKRReportView& GraphWindow() {
    // The samples are swapped into the document before the graph is pointed at them and given its
    // range. Times count 100 ns units, so 10'000'000 is one second and 600 samples fill the range
    // of 6'000'000'000 units. findChild returns the first view it finds, which suits a test with
    // one graph window. The modified flag is cleared last, so a later IsModified() reflects the
    // command under test.
    doc = app.NewDocument();
    auto data = test::SyntheticRecording(600, 10'000'000);
    doc->ReportData().SwapContents(*data);
    CKRReportView* view = app.MainFrame()->findChild<CKRReportView*>();
    view->GetGraph()->m_pReportData = &doc->ReportData();
    view->GetGraph()->SetTimeRange(test::kRecordingStart, test::kRecordingStart + 600'0000000ULL);
    doc->SetModifiedFlag(false);
    return *view;
  }
  // The list position of a value kind's channel in the graph's data-type list.
  static int PositionOf(const CUserDataTypeCollect& list, int wantedKind, int wantedChannel) {
    // Each entry's trace code is decoded into a kind and a channel, and the first entry matching
    // both wins. The result is -1 when none matches, so callers assert that it is not negative
    // before choosing it in a list.
    for (int k = 0; k < list.GetCount(); ++k) {
      int kind = 0, channel = 0;
      CGraph::DecodeTraceType(TraceCodeAt(list, k), kind, channel);
      if (kind == wantedKind && channel == wantedChannel) return k;
    }
    return -1;
  }

  // Shared with the platform layer, which receives it in SetUp, so that tests can read the
  // recorded messages. Being declared before `app`, it is also destroyed after it.
  std::shared_ptr<platform::RecordingPrompter> prompter = std::make_shared<platform::RecordingPrompter>();
  CKRReportApp app;
  // Null until GraphWindow() creates the document.
  CKRReportDoc* doc = nullptr;
  // Plays the operator: it works the open dialog and returns its result. It stays set until
  // replaced, so locals it captures by reference must outlive the last command that opens a
  // dialog.
  std::function<int(QDialog&)> answer;
  int opened = 0;
};

// A sample interval typed into the dialog reaches the settings file at exit,
// truncated to 5 ms, every other byte as the defaults are written.
TEST_F(SettingsDialogsTest, ATypedSampleIntervalGoesThroughOkIntoTheSettingsFile) {
  answer = [](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Sample Interval");
    QLineEdit* edit = Control<QLineEdit>(dialog, "1062");
    EXPECT_EQ(edit->text(), "1.00");
    // The interval is cut to whole steps of 0.005: 1.237 / 0.005 is 247.4, which leaves 247 steps,
    // or 1.235.
    TypeInto(edit, "1.237");
    dialog.accept();
    return dialog.result();
  };
  app.Run(cmd::kSampleInterval);
  EXPECT_DOUBLE_EQ(app.m_settings.m_dSampleInterval, 1.235);
  // The settings are written on exit, so the program has to end here, before the file is read.
  app.ExitInstance();

  // The comparison covers the whole file, including its length. A setting that is added, moved or
  // formatted differently needs the same change here; the typed interval, for example, is stored
  // as text with six decimals.
  korvane::test::ByteBuilder expected;
  expected.u32(0).u32(0).u32(3).u32(10);
  expected.wide(u"").wide("1.235000").wide(u"").wide("1.000000").wide(u"").wide(u"");
  expected.u32(3).wide("Pressure").wide("Seconday Pressure").wide("Auxilary Pressure");
  EXPECT_EQ(ReadFile(ReportSettingsFile::ReportPath()), expected.bytes);
}

TEST_F(SettingsDialogsTest, LogoScaleAndSampleIntervalKeepTheirValuesOnCancelAndParseWhatIsTyped) {
  answer = [](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Adjust Logo Scale");
    EXPECT_EQ(Control<QLineEdit>(dialog, "1061")->text(), "1.000");
    TypeInto(Control<QLineEdit>(dialog, "1061"), "2.5x");
    dialog.reject();
    return dialog.result();
  };
  app.Run(cmd::kLogoScale);
  EXPECT_DOUBLE_EQ(app.m_settings.m_dLogoScale, 1.0);

  // The leading number counts and the rest is ignored, so "2.5x" gives 2.5. Text without a number
  // gives 0, and so does "inf", which keeps an infinite scale out of the settings.
  const std::pair<const char*, double> typed[] = {{"2.5x", 2.5}, {"abc", 0.0}, {"inf", 0.0}};
  for (const auto& [text, value] : typed) {
    // The init-capture copies the text under the same name, because C++17 doesn't let a lambda
    // capture a structured binding directly.
    answer = [text = text](QDialog& dialog) {
      TypeInto(Control<QLineEdit>(dialog, "1061"), text);
      dialog.accept();
      return dialog.result();
    };
    app.Run(cmd::kLogoScale);
    EXPECT_DOUBLE_EQ(app.m_settings.m_dLogoScale, value) << text;
  }
  // This value separates truncation from rounding: 0.004 / 0.005 is 0.8, which truncates to 0
  // steps, whereas rounding would give 0.005.
  answer = [](QDialog& dialog) {
    TypeInto(Control<QLineEdit>(dialog, "1062"), "0.004");
    dialog.accept();
    return dialog.result();
  };
  app.Run(cmd::kSampleInterval);
  EXPECT_EQ(app.m_settings.m_dSampleInterval, 0.0);

  // OK without an edit keeps values the shown text rounds.
  app.m_settings.m_dSampleInterval = 1.235;
  app.m_settings.m_dLogoScale = 1.2345;
  // The fields show two and three decimals, so 1.235 and 1.2345 can't be recovered from their
  // text. The dialogs must write a value back only after an edit, and the exact comparisons below
  // would catch a reparse.
  answer = [](QDialog& dialog) {
    dialog.accept();
    return dialog.result();
  };
  app.Run(cmd::kSampleInterval);
  app.Run(cmd::kLogoScale);
  EXPECT_EQ(app.m_settings.m_dSampleInterval, 1.235);
  EXPECT_EQ(app.m_settings.m_dLogoScale, 1.2345);
}

TEST_F(SettingsDialogsTest, ChoosingADefaultDataSourceSetsItsKindAndDropsTheDefaultTemplate) {
  app.m_settings.m_nDefaultDataKind = kDepthTension;
  app.m_settings.m_strDefaultTemplate = u"C:\\Korvane Data\\job.kpt";
  answer = [](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Data Settings");
    auto* list = Control<QComboBox>(dialog, "1105");
    EXPECT_EQ(list->currentText(), "Depth | 2 Tensions");
    EXPECT_EQ(list->count(), 15);
    // "Unknown" has no kind, so the default becomes kAdvance. The graph window's Data Type command
    // treats the same entry differently and sets kNoData.
    Choose(list, 14);  // "Unknown"
    dialog.accept();
    return dialog.result();
  };
  app.Run(cmd::kDefaultDataSource);
  EXPECT_EQ(app.m_settings.m_nDefaultDataKind, kAdvance);
  EXPECT_TRUE(app.m_settings.m_strDefaultTemplate.empty());

  // The template is set again because the accepted dialog above cleared it. Cancel must leave both
  // the kind and the template alone, even with another entry selected.
  app.m_settings.m_strDefaultTemplate = u"C:\\Korvane Data\\job.kpt";
  answer = [](QDialog& dialog) {
    Choose(Control<QComboBox>(dialog, "1105"), 7);
    dialog.reject();
    return dialog.result();
  };
  app.Run(cmd::kDefaultDataSource);
  EXPECT_EQ(app.m_settings.m_nDefaultDataKind, kAdvance);
  EXPECT_FALSE(app.m_settings.m_strDefaultTemplate.empty());
}

// ---- Preferences --------------------------------------------------------

TEST_F(SettingsDialogsTest, PreferencesShowTheSettingsAndWriteTheControlsBack) {
  // Both references point into the live settings, so they prepare the values the dialog shows and
  // later read what OK wrote.
  ReportSettings& s = app.m_settings;
  GraphFormat& f = s.m_graphFormat;
  const CUserDataTypeCollect& list = TraceDataTypeLists().GetDataTypes(kAdvance);
  // Position 3 is chosen further down, so the list needs at least four entries.
  ASSERT_GE(list.GetCount(), 4);
  // Settings store trace codes while the combo boxes work with list positions. TraceCodeAt
  // translates between the two.
  f.m_dwLeftTraceType = TraceCodeAt(list, 2);
  f.m_dwRightTraceType2 = 0x7F7F;  // not in the list: position 0
  f.m_nYAutoScale = 4 | 2;         // right only, with a bit of no side
  f.m_nYUseMinMax = 1;
  f.m_nYContinuousUpdate = 0;
  f.m_nXDivisions = 7;
  f.m_nYDivisions = 12;
  // Any nonzero value selects "Elapsed Time"; 5 checks that the dialog doesn't compare with 1.
  f.m_bElapsedTime = 5;
  s.m_nRawDataFolderMode = 2;
  s.m_strRawDataFolder = u"C:\\Korvane Data\\Raw\\";

  answer = [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Preferences");
    EXPECT_EQ(Control<QComboBox>(dialog, "1098")->currentIndex(), 2);
    EXPECT_EQ(Control<QComboBox>(dialog, "1003")->currentIndex(), 0);
    EXPECT_EQ(Control<QComboBox>(dialog, "1098")->count(), list.GetCount());
    EXPECT_FALSE(Control<QCheckBox>(dialog, "1090")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(dialog, "1091")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(dialog, "1094")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, "1095")->isChecked());
    EXPECT_EQ(Control<QLineEdit>(dialog, "1088")->text(), "7");
    EXPECT_EQ(Control<QLineEdit>(dialog, "1089")->text(), "12");
    EXPECT_EQ(Control<QComboBox>(dialog, "1114")->currentText(), "Elapsed Time");
    EXPECT_EQ(Control<QComboBox>(dialog, "1097")->currentText(), "New Format (Events)");
    // Mode 2 opens with box 1237 ticked and its folder field 1239 enabled. The graph folder field
    // 1238 stays disabled until box 1236 is ticked below.
    EXPECT_TRUE(Control<QCheckBox>(dialog, "1237")->isChecked());
    EXPECT_TRUE(Control<QLineEdit>(dialog, "1239")->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(dialog, "1238")->isEnabled());
    EXPECT_EQ(Control<QLineEdit>(dialog, "1239")->text(), "C:\\Korvane Data\\Raw\\");

    Choose(Control<QComboBox>(dialog, "1100"), 3);
    Choose(Control<QComboBox>(dialog, "1097"), 2);  // "None"
    Choose(Control<QComboBox>(dialog, "1114"), 0);
    // The boxes come in left and right pairs, standing for bits 1 and 2. Ticking 1090 adds the
    // left bit to auto scale, turning 6 into 7 with the unrelated bit 4 preserved. Ticking 1093
    // adds the right bit to continuous update, turning 0 into 2.
    Control<QCheckBox>(dialog, "1090")->click();
    Control<QCheckBox>(dialog, "1093")->click();
    Control<QCheckBox>(dialog, "1241")->click();
    Control<QCheckBox>(dialog, "1236")->click();
    EXPECT_TRUE(Control<QLineEdit>(dialog, "1238")->isEnabled());
    TypeInto(Control<QLineEdit>(dialog, "1238"), "C:\\Graphs\\");
    TypeInto(Control<QLineEdit>(dialog, "1239"), "C:\\Other\\");
    // 50 and 1 are the two ends of the accepted range, so both must pass.
    TypeInto(Control<QLineEdit>(dialog, "1088"), "50");
    TypeInto(Control<QLineEdit>(dialog, "1089"), "1");
    dialog.accept();
    return dialog.result();
  };
  app.Run(cmd::kPreferences);
  EXPECT_EQ(f.m_dwLeftTraceType, TraceCodeAt(list, 2));
  EXPECT_EQ(f.m_dwLeftTraceType2, TraceCodeAt(list, 3));
  // The code missing from the list was shown as position 0, so OK replaces it with the code of
  // that entry, although the operator never touched the box.
  EXPECT_EQ(f.m_dwRightTraceType2, TraceCodeAt(list, 0));
  // "None" is stored as -1 and not as its list position 2, so reopening has to map it back.
  EXPECT_EQ(f.m_nFileVersionToSave, -1);
  EXPECT_EQ(f.m_bElapsedTime, 0);
  EXPECT_EQ(f.m_nYAutoScale, 4 | 2 | 1);
  EXPECT_EQ(f.m_nYContinuousUpdate, 2);
  EXPECT_EQ(f.m_nYUseMinMax, 1);
  EXPECT_EQ(f.m_nXDivisions, 50);
  EXPECT_EQ(f.m_nYDivisions, 1);
  EXPECT_EQ(s.m_bSeparateDateTimeByComma, 1);
  EXPECT_EQ(s.m_bUseGraphFolder, 1);
  EXPECT_EQ(s.m_strGraphFolder, u"C:\\Graphs\\");
  EXPECT_EQ(s.m_nRawDataFolderMode, 2);
  EXPECT_EQ(s.m_strRawDataFolder, u"C:\\Other\\");

  // Reopened, "None" shows again; Cancel changes nothing.
  answer = [](QDialog& dialog) {
    EXPECT_EQ(Control<QComboBox>(dialog, "1097")->currentText(), "None");
    Choose(Control<QComboBox>(dialog, "1097"), 1);
    dialog.reject();
    return dialog.result();
  };
  app.Run(cmd::kPreferences);
  EXPECT_EQ(f.m_nFileVersionToSave, -1);
}

TEST_F(SettingsDialogsTest, PreferencesRefuseIntervalsOutsideOneToFiftyAndStayOpen) {
  // "0" and "51" lie just outside the range and "x" is no integer. "x" has to stay last, because
  // the check after the loop reads the message of the final pass.
  for (const char* typed : {"0", "51", "x"}) {
    prompter->clear();
    answer = [&](QDialog& dialog) {
      TypeInto(Control<QLineEdit>(dialog, "1089"), typed);
      dialog.accept();
      // A refused accept() returns with the dialog still open and one message recorded. The
      // corrected value can then be accepted in the same dialog.
      EXPECT_FALSE(dialog.result() == QDialog::Accepted) << typed;
      EXPECT_EQ(prompter->texts().size(), 1u) << typed;
      TypeInto(Control<QLineEdit>(dialog, "1089"), "20");
      dialog.accept();
      return dialog.result();
    };
    app.Run(cmd::kPreferences);
    EXPECT_EQ(app.m_settings.m_graphFormat.m_nYDivisions, 20);
    // Moving the value away from 20 makes the next pass prove that its own OK stored 20.
    app.m_settings.m_graphFormat.m_nYDivisions = 10;
  }
  EXPECT_EQ(prompter->texts().front(), "Please enter an integer.");
}

TEST_F(SettingsDialogsTest, PreferencesIntervalRangeMessage) {
  answer = [&](QDialog& dialog) {
    TypeInto(Control<QLineEdit>(dialog, "1088"), "51");
    dialog.accept();
    // Cancelling after the refusal adds no second message and leaves the default of 10 in place.
    dialog.reject();
    return dialog.result();
  };
  app.Run(cmd::kPreferences);
  ASSERT_EQ(prompter->texts().size(), 1u);
  EXPECT_EQ(prompter->texts().front(), "Please enter an integer between 1 and 50.");
  EXPECT_EQ(app.m_settings.m_graphFormat.m_nXDivisions, 10);
}

// Cancelling Browse leaves the folder field as it was (empty stays empty); a
// chosen folder is shown as stored, ending in a backslash.
TEST_F(SettingsDialogsTest, PreferencesBrowseChangesNothingOnCancel) {
  const std::filesystem::path folder = korvane::test::makeTempDir("browse");
  const QString stored = QString::fromStdString(platform::storedPath(folder));
  app.m_settings.m_nRawDataFolderMode = 2;
  app.m_settings.m_strRawDataFolder = u"C:\\Korvane Data\\Raw";
  app.m_settings.m_strGraphFolder.clear();
  bool choose = false;
  QStringList browsers;
  answer = [&](QDialog& dialog) {
    // The folder chooser is opened from within Preferences and reaches this same answer while the
    // outer call is still running. The cast tells the two apart, and `choose` decides whether the
    // chooser is cancelled or accepted.
    if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
      browsers << dialog.windowTitle();
      if (!choose) return int(QDialog::Rejected);
      files->selectFile(QString::fromStdString(folder.string()));
      dialog.done(QDialog::Accepted);
      return dialog.result();
    }
    auto* graphFolder = Control<QLineEdit>(dialog, "1238");
    auto* rawFolder = Control<QLineEdit>(dialog, "1239");
    Control<QPushButton>(dialog, "1207")->click();
    Control<QPushButton>(dialog, "1240")->click();
    EXPECT_EQ(graphFolder->text(), "");
    EXPECT_EQ(rawFolder->text(), "C:\\Korvane Data\\Raw");
    choose = true;
    Control<QPushButton>(dialog, "1207")->click();
    EXPECT_EQ(graphFolder->text(), stored + "\\");
    dialog.accept();
    return dialog.result();
  };
  app.Run(cmd::kPreferences);
  EXPECT_EQ(browsers, QStringList({"Graph Folder Selection", "Korvane Raw Data Folder Selection",
                                   "Graph Folder Selection"}));
  EXPECT_EQ(app.m_settings.m_strGraphFolder, (stored + "\\").toStdU16String());
  // The backslash is added to a folder picked through Browse; a folder that was merely shown keeps
  // its form without one.
  EXPECT_EQ(app.m_settings.m_strRawDataFolder, u"C:\\Korvane Data\\Raw");
}

TEST_F(SettingsDialogsTest, RememberingThePreviousRawFolderWinsAndTheTypedFolderIsNotKept) {
  app.m_settings.m_strRawDataFolder = u"C:\\Kept\\";
  answer = [](QDialog& dialog) {
    // Both boxes are clicked, and remembering, mode 1, takes precedence over the fixed folder,
    // mode 2. In mode 1 the typed folder is dropped and the stored one survives.
    Control<QCheckBox>(dialog, "1261")->click();
    Control<QCheckBox>(dialog, "1237")->click();
    TypeInto(Control<QLineEdit>(dialog, "1239"), "C:\\Typed\\");
    dialog.accept();
    return dialog.result();
  };
  app.Run(cmd::kPreferences);
  EXPECT_EQ(app.m_settings.m_nRawDataFolderMode, 1);
  EXPECT_EQ(app.m_settings.m_strRawDataFolder, u"C:\\Kept\\");
}

// The traces are chosen from the list shown when the dialog opened.
TEST_F(SettingsDialogsTest, SwitchingTheDataSourceKeepsTheTracesOfTheOldSource) {
  const CUserDataTypeCollect& advance = TraceDataTypeLists().GetDataTypes(kAdvance);
  answer = [&](QDialog& dialog) {
    auto* left = Control<QComboBox>(dialog, "1098");
    const int count = left->count();
    Choose(Control<QComboBox>(dialog, "1105"), 1);  // the flow list
    // Switching the source doesn't refill the trace boxes, so position 1 must still be looked up
    // in the kAdvance list on OK. Using the new kind's list would store a code for an entry the
    // operator never saw.
    EXPECT_EQ(left->count(), count);
    Choose(left, 1);
    dialog.accept();
    return dialog.result();
  };
  app.Run(cmd::kPreferences);
  EXPECT_EQ(app.m_settings.m_nDefaultDataKind, kFlow);
  EXPECT_EQ(app.m_settings.m_graphFormat.m_dwLeftTraceType, TraceCodeAt(advance, 1));
}

// ---- the graph window's settings commands -------------------------------

TEST_F(SettingsDialogsTest, DataTypePreselectsTheGraphsKindAndUnknownSetsNone) {
  CKRReportView& view = GraphWindow();
  CGraph& graph = *view.GetGraph();
  graph.SetDataKind(kDepthTension);
  answer = [](QDialog& dialog) {
    EXPECT_EQ(Control<QComboBox>(dialog, "1105")->currentText(), "Depth | 2 Tensions");
    dialog.accept();
    return dialog.result();
  };
  view.Run(cmd::kDataType);
  EXPECT_EQ(graph.GetDataKind(), kDepthTension);

  answer = [](QDialog& dialog) {
    Choose(Control<QComboBox>(dialog, "1105"), 14);
    dialog.accept();
    return dialog.result();
  };
  view.Run(cmd::kDataType);
  EXPECT_EQ(graph.GetDataKind(), kNoData);
  // Changing the graph's kind does not mark the document as modified.
  EXPECT_FALSE(doc->IsModified());

  // SourceIndexFromDataKind answers 0 for a missing kind, so the dialog must detect this case
  // separately or it would preselect the first source.
  answer = [](QDialog& dialog) {  // a kind without an entry selects none
    EXPECT_EQ(Control<QComboBox>(dialog, "1105")->currentIndex(), -1);
    dialog.reject();
    return dialog.result();
  };
  view.Run(cmd::kDataType);
}

TEST_F(SettingsDialogsTest, CalibrationInformationFillsJobEntryThreeAndKeepsTheTextsWithoutLeadingBlanks) {
  CKRReportView& view = GraphWindow();
  CGraph& graph = *view.GetGraph();
  // With two entries there is no entry 3 yet, so the date field falls back to the last one in the
  // settings. OK then grows the list to four entries to store the new date.
  graph.m_aryDetails = {u"Company", u"Lease"};
  app.m_settings.m_strLastTransducer = u"Xdcr 7";
  app.m_settings.m_strLastCalibrationDate = u"24-01-02";
  answer = [](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Pressure Transducer");
    EXPECT_EQ(Control<QLineEdit>(dialog, "1066")->text(), "Xdcr 7");
    EXPECT_EQ(Control<QLineEdit>(dialog, "1067")->text(), "24-01-02");
    // Leading spaces and tabs are removed but trailing ones are kept, so the stored text is
    // "PT-10k" followed by two spaces.
    TypeInto(Control<QLineEdit>(dialog, "1066"), "  \tPT-10k  ");
    TypeInto(Control<QLineEdit>(dialog, "1067"), "   Dec 1");
    dialog.accept();
    return dialog.result();
  };
  view.Run(cmd::kCalibrationInfo);
  ASSERT_EQ(graph.m_aryDetails.size(), 4u);
  EXPECT_EQ(graph.m_aryDetails[3], u"Dec 1");
  EXPECT_EQ(app.m_settings.m_strLastTransducer, u"PT-10k  ");
  EXPECT_EQ(app.m_settings.m_strLastCalibrationDate, u"Dec 1");
  EXPECT_TRUE(doc->IsModified());

  // Once the job has its own date, it takes precedence over the "Dec 1" remembered in the
  // settings.
  graph.m_aryDetails[3] = u"From the job";
  answer = [](QDialog& dialog) {
    EXPECT_EQ(Control<QLineEdit>(dialog, "1067")->text(), "From the job");
    dialog.reject();
    return dialog.result();
  };
  view.Run(cmd::kCalibrationInfo);
  EXPECT_EQ(app.m_settings.m_strLastCalibrationDate, u"Dec 1");
}

// The gain goes to the channel chosen; the shift is taken as typed.
TEST_F(SettingsDialogsTest, DataScaleAppliesTheTypedGainAndShiftToTheChosenChannel) {
  CKRReportView& view = GraphWindow();
  CKorvaneData& set = *doc->ReportData().Set(kAdvance);
  const CUserDataTypeCollect& list = view.GetGraph()->GetTraceList();
  const int depth = PositionOf(list, kDepth, 0);
  const int secondDepth = PositionOf(list, kDepth, 1);
  ASSERT_GE(depth, 0);
  ASSERT_GE(secondDepth, 0);
  answer = [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Data Scale");
    auto* data = Control<QComboBox>(dialog, "1001");
    EXPECT_EQ(data->count(), list.GetCount());
    EXPECT_EQ(Control<QLineEdit>(dialog, "1262")->text(), "0.870015535991712");
    EXPECT_EQ(Control<QLineEdit>(dialog, "1136")->text(), "0");
    // Edits reach the data set while the dialog is open, without Apply or OK. Choosing another
    // channel moves the gain there at once, taking index 1 to 0, and keeps the typed gain and
    // shift.
    Choose(data, secondDepth);
    TypeInto(Control<QLineEdit>(dialog, "1262"), "2");
    TypeInto(Control<QLineEdit>(dialog, "1136"), "2.7");
    EXPECT_EQ(set.m_dShift, 2.7);
    EXPECT_EQ(set.m_dGain, 2.0);
    EXPECT_EQ(set.m_nGainKind, kDepth);
    EXPECT_EQ(set.m_nGainIndex, 1);
    TypeInto(Control<QLineEdit>(dialog, "1136"), "-1.25");
    Choose(data, depth);
    EXPECT_EQ(set.m_nGainIndex, 0);
    EXPECT_EQ(set.m_dShift, -1.25);
    TypeInto(Control<QLineEdit>(dialog, "1136"), "2.7");
    // Control ids are unique within a dialog, not across them: 1098 is a button here but the left
    // trace box in Preferences.
    Control<QPushButton>(dialog, "1098")->click();
    EXPECT_EQ(set.m_dShift, 2.7);
    dialog.reject();  // Esc keeps what was applied
    return dialog.result();
  };
  view.Run(cmd::kGainShift);
  EXPECT_EQ(set.m_dGain, 2.0);
  EXPECT_EQ(set.m_dShift, 2.7);
}

// The dialog opens on the gain's own channel: a gain set on the secondary
// depth shows beside it, and an edit after reopening keeps it there.
TEST_F(SettingsDialogsTest, DataScaleReopensOnTheChannelOfTheGain) {
  CKRReportView& view = GraphWindow();
  CKorvaneData& set = *doc->ReportData().Set(kAdvance);
  const CUserDataTypeCollect& list = view.GetGraph()->GetTraceList();
  const int secondDepth = PositionOf(list, kDepth, 1);
  ASSERT_GE(secondDepth, 0);
  answer = [&](QDialog& dialog) {
    Choose(Control<QComboBox>(dialog, "1001"), secondDepth);
    TypeInto(Control<QLineEdit>(dialog, "1262"), "2");
    return PressOk(dialog);
  };
  view.Run(cmd::kGainShift);
  // No channel is chosen this time. If the dialog opened on another entry, the edit would carry
  // the gain over to that channel and the index below would no longer be 1.
  answer = [&](QDialog& dialog) {
    EXPECT_EQ(Control<QComboBox>(dialog, "1001")->currentIndex(), secondDepth);
    EXPECT_EQ(Control<QLineEdit>(dialog, "1262")->text(), "2");
    TypeInto(Control<QLineEdit>(dialog, "1262"), "3");
    Control<QPushButton>(dialog, "1098")->click();
    return PressOk(dialog);
  };
  view.Run(cmd::kGainShift);
  EXPECT_EQ(set.m_nGainKind, kDepth);
  EXPECT_EQ(set.m_nGainIndex, 1);
  EXPECT_EQ(set.m_dGain, 3.0);
}

// A gain or shift that is no finite number reads as 0, typed or applied.
TEST_F(SettingsDialogsTest, DataScaleTakesNoInfiniteOrUndefinedGainOrShift) {
  CKRReportView& view = GraphWindow();
  CKorvaneData& set = *doc->ReportData().Set(kAdvance);
  for (const char* field : {"1262", "1136"}) {
    // "1e999" is too large for a double and would overflow to infinity. The values are checked
    // right after typing, since an edit takes effect before the button is clicked.
    for (const char* typed : {"nan", "1e999", "-1e999"}) {
      answer = [&](QDialog& dialog) {
        TypeInto(Control<QLineEdit>(dialog, field), typed);
        EXPECT_TRUE(std::isfinite(set.m_dGain) && std::isfinite(set.m_dShift)) << field << " " << typed;
        Control<QPushButton>(dialog, "1098")->click();
        return PressOk(dialog);
      };
      view.Run(cmd::kGainShift);
      EXPECT_EQ(std::string(field) == "1262" ? set.m_dGain : set.m_dShift, 0.0) << field << " " << typed;
      // Restoring a gain of 1 ensures that a 0 in the next pass comes from that pass's own text.
      set.m_dGain = 1.0;
      set.m_dShift = 0.0;
    }
  }
}

// A kind without a list of its own offers the default list.
TEST_F(SettingsDialogsTest, DataScaleOnAKindWithoutItsOwnListShowsTheDefaultList) {
  CKRReportView& view = GraphWindow();
  view.GetGraph()->SetDataKind(kReservedKind);
  const int expected = TraceDataTypeLists().GetDataTypes(kAdvance).GetCount();
  answer = [&](QDialog& dialog) {
    EXPECT_EQ(Control<QComboBox>(dialog, "1001")->count(), expected);
    dialog.accept();
    return dialog.result();
  };
  view.Run(cmd::kGainShift);
  // The expectations sit inside the answer, so without this count the test would pass even if no
  // dialog had opened.
  EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace krreport

// The transducer dialogs found by their control ids: selection, type, gauge
// style, the multipoint table and the transducer dialog's names, copies,
// imports, deletes and live captures.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <filesystem>
#include <fstream>

#include "Pressure/OPressureDevice.h"
#include "Pressure/TransducerList.h"
#include "Pressure/ui/CInterFaceDlg.h"
#include "Pressure/ui/CLoadCellSelectionDlg.h"
#include "Pressure/ui/CSelectTypeDlg.h"
#include "Pressure/ui/CSelectionDlg.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/widgets/CAvaliableCalDlg.h"
#include "shared/widgets/CLoadCellNameDlg.h"
#include "shared/widgets/CMultiPoingDlg.h"
#include "shared/widgets/CMultiPointCtrl.h"
#include "shared/widgets/CProgressDlg.h"

namespace baromix {
namespace {

// Drives the transducer dialogs without a user: controls are looked up by object name, filled or
// clicked, and the results read back from the dialog, the calibration file, the recorded message
// boxes and the gauge callback. The dialog tests that need a list first write a known one to disk,
// because the dialogs load their transducers from there. Results are then checked on a freshly
// read list or by an OPressureDevice opened on the same file, so a change that stayed in the
// dialog's memory would fail. The fixture adds a shared raw block with a fixed voltage, which the
// capture and verify runs read, and ticks replace their timers. Questions need their answer queued
// before the action that asks them.
constexpr const char* kPath = "C:\\Vessikon\\Korvane\\Calibration\\Baromix\\Baromix.cal";

// Looks the control up by object name and type together, so a right id on another widget class
// also fails. It uses EXPECT because gtest's ASSERT macros return without a value and cannot stand
// in a function that returns one.
template <class T>
T* Control(QWidget& dialog, const char* id) {
  T* control = dialog.findChild<T*>(id);
  EXPECT_NE(control, nullptr) << id;
  return control;
}

// The kind picks the list that AddTransducer puts it in: 0 analog, 1 digital. The zero voltage and
// the damping are left at the defaults of CTransducer.
korvane::CTransducer Named(const std::string& name, int kind) {
  korvane::CTransducer t;
  t.SetName(name);
  t.m_Settings.nKind = kind;
  t.m_Settings.dFullScalePressure = 2000;
  t.m_Settings.dFullScaleVoltage = 4.5;
  t.m_Settings.nChannel = 2;
  return t;
}

// The program's list: analog "Analog" (the factory one) and "Rig A", digital "Turbine".
void WriteList(const std::string& path = kPath,
               std::vector<std::pair<std::string, int>> extra = {{"Rig A", 0}, {"Turbine", 1}}) {
  // Creates the parent folder too, since a save does not create a path of several missing levels.
  std::filesystem::create_directories(platform::nativePath(path).parent_path());
  // The old file has to go first: ReadCalFile on a missing file supplies the factory list, so each
  // call starts from "Analog" as current, whatever an earlier test saved.
  std::filesystem::remove(platform::nativePath(path));
  auto list = MakeTransducerList("Baromix");
  ASSERT_TRUE(list->ReadCalFile(path));
  for (const auto& [name, kind] : extra) list->AddTransducer(Named(name, kind));
  ASSERT_TRUE(list->WriteCalFile(path));
}

// Reads into a new list, so the checks see what is on disk. The caller owns the result; used as a
// temporary, it lives only to the end of that statement, so anything kept from it must be copied.
std::unique_ptr<korvane::CCalibPressure> ReadList(const std::string& path = kPath) {
  auto list = MakeTransducerList("Baromix");
  list->ReadCalFile(path);
  return list;
}

// Needs exactly one row with this text. The ASSERT leaves this helper only, not the calling test,
// which then goes on with the selection it had.
void SelectRow(QListWidget* list, const QString& text) {
  const auto found = list->findItems(text, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text.toStdString();
  list->setCurrentItem(found.front());
}

TEST(CSelectTypeDlgTest, AnalogOrDigitalAndNothingWithoutAChoice) {
  platform::ScopedRecordingPrompter prompter;
  CSelectTypeDlg dialog;
  auto* list = Control<QListWidget>(dialog, "1107");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "Analog");
  dialog.accept();
  // 0 is also QDialog::Rejected, the value before any close, so the recorded message is what shows
  // that accept() was refused.
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{"Please select a transducer first"});
  list->setCurrentRow(1);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.m_nType, 1);
}

TEST(CInterFaceDlgTest, TheStyleGoesInAndOut) {
  CInterFaceDlg dialog;
  dialog.SetStyle(1);
  EXPECT_TRUE(Control<QRadioButton>(dialog, "1093")->isChecked());
  // Radio buttons of one group exclude each other, so checking 1092 (style 0) clears 1093 (style
  // 1).
  Control<QRadioButton>(dialog, "1092")->setChecked(true);
  dialog.accept();
  EXPECT_EQ(dialog.Style(), 0);
}

TEST(CSelectionDlgTest, TheCurrentTransducerClosesWithoutAQuestionAnotherAsks) {
  platform::ScopedRecordingPrompter prompter;
  WriteList();
  {
    // The inner scope destroys this dialog before the second one opens on the same file.
    CSelectionDlg dialog("Baromix", kPath);
    EXPECT_EQ(Control<QLabel>(dialog, "1170")->text(), "Current Transducer is: Analog");
    auto* list = Control<korvane::CClassListBox>(dialog, "1098");
    EXPECT_EQ(list->count(), 5);  // two headings, three entries
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(prompter->texts().empty());
  }
  CSelectionDlg dialog("Baromix", kPath);
  SelectRow(Control<korvane::CClassListBox>(dialog, "1098"), "Turbine");
  prompter->queueAnswer(platform::mb::IDNO);
  dialog.accept();
  EXPECT_EQ(dialog.result(), 0);  // No leaves it open
  EXPECT_EQ(prompter->texts().back(), "Do you want to make Turbine the current transducer ?");
  // Selected again, so that the second attempt does not depend on what the refused one did to the
  // selection.
  SelectRow(Control<korvane::CClassListBox>(dialog, "1098"), "Turbine");
  prompter->queueAnswer(platform::mb::IDYES);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const auto saved = ReadList();
  // The index counts within the list of the mode: Turbine is the first digital entry, so it is
  // mode 1, index 0, although it is the third transducer shown.
  EXPECT_EQ(saved->m_nMode, 1);
  EXPECT_EQ(saved->m_nSelectedIndex, 0);
}

TEST(CSelectionDlgTest, CalibrateSavesTheChoiceAndClosesWithCancel) {
  platform::ScopedRecordingPrompter prompter;
  WriteList();
  CSelectionDlg dialog("Baromix", kPath);
  SelectRow(Control<korvane::CClassListBox>(dialog, "1098"), "Rig A");
  Control<QPushButton>(dialog, "1124")->click();
  // The dialog ends with Rejected although the choice is saved, so a caller must ask
  // CalibrateRequested() to tell this from a plain cancel.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(dialog.CalibrateRequested());
  // Rig A is the second analog entry, hence index 1.
  EXPECT_EQ(ReadList()->m_nSelectedIndex, 1);
}

// Sets up the full dialog on the standard list, with the factory transducer "Analog" shown. The
// raw block and the list file are ready before the dialog loads, and the ids it sends to its gauge
// are collected in order.
class TransducerDialogTest : public ::testing::Test {
 protected:
  TransducerDialogTest() {
    raw.Create();
    korvane::RawAcquisitionRecord record;
    // Channels count from 1 and the array from 0: this is channel 2, the input of the factory
    // transducer.
    record.analog[1] = 1.25F;
    raw.Write(record);
    WriteList();
    dialog =
        std::make_unique<CLoadCellSelectionDlg>("Baromix", kPath, [this](int id) { gauge.push_back(id); });
    // The list must be loaded before OnInitDialog, which fills the controls from it.
    dialog->LoadProgramCalFile();
    dialog->OnInitDialog();
  }
  QLineEdit* Edit(const char* id) { return Control<QLineEdit>(*dialog, id); }
  void Select(const QString& text) { SelectRow(Control<korvane::CClassListBox>(*dialog, "1098"), text); }
  void Click(const char* id) { Control<QPushButton>(*dialog, id)->click(); }

  platform::ScopedRecordingPrompter prompter;
  korvane::CSharedUnprocessedKorvane raw{0};
  std::vector<int> gauge;
  // Declared last and so destroyed first: a dialog that goes during a capture still calls back
  // into gauge, which must exist then.
  std::unique_ptr<CLoadCellSelectionDlg> dialog;
};

TEST_F(TransducerDialogTest, ANameIsCutTo24CharactersAndACopyIsNamedAfterIt) {
  EXPECT_EQ(dialog->windowTitle(), "Transducer Selection and Calibration");
  EXPECT_EQ(Control<QLabel>(*dialog, "1170")->text(), "Current Transducer is: Analog");
  EXPECT_EQ(Edit("2132")->text(), "Analog");
  Edit("2132")->setText("A name of thirty characters!!");
  Click("1116");  // Apply
  // The first 17 characters, up to the last blank, and 7 of the last word make 24.
  EXPECT_EQ(dialog->List().m_aryAnalog[0]->GetName(), "A name of thirty charact");
  // One Apply gives one notice; the name is also in the file by then, as the next check shows.
  EXPECT_EQ(gauge, std::vector<int>{CLoadCellSelectionDlg::kTransducerChanged});
  EXPECT_EQ(ReadList()->m_aryAnalog[0]->GetName(), "A name of thirty charact");
  Click("1123");  // Copy
  EXPECT_EQ(dialog->EditState(), 2);
  // The prefix counts towards the limit: "Copy of " takes 8 characters, which leaves 16 for the
  // old name.
  EXPECT_EQ(dialog->List().m_aryAnalog.back()->GetName(), "Copy of A name of thirty");
  EXPECT_EQ(Edit("2132")->text(), "Copy of A name of thirty");
  // With the name field empty, Copy asks for a name.
  Edit("2132")->clear();
  Click("1123");
  EXPECT_EQ(prompter->texts().back(), "Please enter a name for this transducer");
}

TEST_F(TransducerDialogTest, AnImportedTransducerTakesATildeAndNoTable) {
  const std::string other = "C:\\Vessikon\\Korvane\\Calibration\\Baromix\\Other.cal";
  WriteList(other, {{"Rig A", 0}, {"Pump", 1}});
  // These replacements stand in for the modal dialogs. They hold references to locals of this
  // test, so they may run only while its body does.
  dialog->GetPrompts().openCalFile = [&] { return other; };
  std::vector<QString> asked;
  // Import runs two kinds of dialog through this one hook: first the pick list, then a name dialog
  // for each clash. The cast tells them apart.
  dialog->GetPrompts().runDialog = [&](QDialog& shown) {
    if (auto* pick = dynamic_cast<korvane::CAvaliableCalDlg*>(&shown)) {
      pick->show();
      pick->SelectAllBox()->click();  // clears ...
      pick->SelectAllBox()->click();  // ... then ticks every row
      pick->accept();
      return pick->result();
    }
    auto* name = dynamic_cast<korvane::CLoadCellNameDlg*>(&shown);
    EXPECT_NE(name, nullptr);
    asked.push_back(name->m_strName);
    name->OnAppend();
    return name->result();
  };
  Click("1113");
  // "Analog" and "Rig A" clash (appended), "Pump" does not: all three arrive with a tilde.
  EXPECT_EQ(asked, (std::vector<QString>{"Analog", "Rig A"}));
  const auto& analog = dialog->List().m_aryAnalog;
  // Two own analog entries plus the two imported ones; "Pump" goes to the digital list.
  ASSERT_EQ(analog.size(), 4U);
  EXPECT_EQ(analog[2]->GetName(), "~Analog");
  EXPECT_EQ(analog[3]->GetName(), "~Rig A");
  // Only the settings arrive, so the imported entry starts with no calibration points.
  EXPECT_EQ(analog[3]->GetPointCount(), 0);
  EXPECT_EQ(dialog->List().m_aryFrequency.back()->GetName(), "~Pump");
  EXPECT_EQ(dialog->CurrentKind(), 1);
}

TEST_F(TransducerDialogTest, DeletingTheOnlyDigitalMakesTheLastAnalogCurrent) {
  Select("Turbine");
  // Queued before the click, because the question is asked and answered inside it.
  prompter->queueAnswer(platform::mb::IDYES);
  Click("1144");
  EXPECT_EQ(prompter->texts().back(), "Are you sure you want to delete Turbine");
  EXPECT_TRUE(dialog->List().m_aryFrequency.empty());
  EXPECT_EQ(dialog->CurrentKind(), 0);
  // Two analog entries remain, so the last one has index 1.
  EXPECT_EQ(dialog->CurrentIndex(), 1);
  EXPECT_EQ(Edit("2132")->text(), "Rig A");
}

// One capture at a time: a second press of either button starts nothing;
// the dialog going ends the capture and restarts the gauge's timer.
TEST_F(TransducerDialogTest, OneCaptureAtATimeAndItEndsWithTheDialog) {
  Click("1126");
  ASSERT_TRUE(dialog->Capture().Capturing());
  EXPECT_EQ(dialog->Capture().Progress()->windowTitle(), "Calibrating Upper Limit");
  // Neither press may start a capture: a second start would add another kStopTimer to gauge, and
  // one by 1125 would aim at the zero voltage.
  Click("1126");
  Click("1125");
  for (int tick = 0; tick < 4; ++tick) dialog->Capture().TickCapture();  // the damping fills
  EXPECT_EQ(Edit("2136")->text(), "1.250");
  // The zero voltage keeps its factory value, so the press of 1125 had no effect.
  EXPECT_EQ(Edit("2134")->text(), "0.3");
  EXPECT_EQ(gauge, std::vector<int>{korvane::InputCapture::kStopTimer});
  // Destroying the dialog, not closing it, is what ends the capture here; without the restart the
  // gauge would stay stopped.
  dialog.reset();
  EXPECT_EQ(gauge, (std::vector<int>{korvane::InputCapture::kStopTimer, korvane::InputCapture::kStartTimer}));
}

TEST_F(TransducerDialogTest, VerifyShowsTheInputAndPressureUntilStopped) {
  Click("1128");
  EXPECT_EQ(Control<QPushButton>(*dialog, "1128")->text(), "Stop");
  for (int tick = 0; tick < 4; ++tick) dialog->Capture().TickVerify();  // the damping fills
  EXPECT_EQ(Edit("1120")->text(), "1.250");
  EXPECT_EQ(Edit("1129")->text(), "452.381");  // (1.25 - 0.3) / 4.2 x 2000
  Click("1128");
  EXPECT_EQ(Control<QPushButton>(*dialog, "1128")->text(), "Verify");
  EXPECT_FALSE(dialog->Capture().Verifying());
}

TEST_F(TransducerDialogTest, TheMultipointTableSetsTheLine) {
  // The cast is unchecked, which holds as long as button 1131 runs no other dialog; the object
  // name check guards this.
  dialog->GetPrompts().runDialog = [](QDialog& shown) {
    auto& points = static_cast<korvane::CMultiPoingDlg&>(shown);
    EXPECT_EQ(points.objectName(), "161");
    EXPECT_EQ(points.List()->horizontalHeaderItem(0)->text(), "Pressure ( PSI )");
    points.List()->setRowCount(2);
    // Pressure, then voltage, with the higher point first: the zero must come from the 0 psi row
    // and not from whichever row is on top.
    const char* cells[2][2] = {{"3000", "4.5"}, {"0", "0.5"}};
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < 2; ++column)
        points.List()->setItem(row, column, new QTableWidgetItem(cells[row][column]));
    points.accept();
    return points.result();
  };
  Click("1131");
  const korvane::CTransducer& analog = *dialog->List().m_aryAnalog[0];
  EXPECT_EQ(analog.m_Settings.dZeroVoltage, 0.5);
  EXPECT_EQ(analog.m_Settings.dFullScalePressure, 3000);
  EXPECT_EQ(analog.m_Settings.dFullScaleVoltage, 4.5);
  EXPECT_EQ(Edit("2134")->text(), "0.5");
}

// A new zero and full scale, typed, reach the verify run, the file's point
// table (where the calibration is kept) and the device that reads the file.
TEST_F(TransducerDialogTest, ATypedCalibrationIsVerifiedSavedAndRead) {
  Edit("2134")->setText("0.5");
  Edit("2136")->setText("4.5");
  Edit("2138")->setText("3000");
  Click("1128");  // Verify
  for (int tick = 0; tick < 4; ++tick) dialog->Capture().TickVerify();
  EXPECT_EQ(Edit("1129")->text(), "562.500");  // (1.25 - 0.5) / 4 x 3000
  Edit("2134")->setText("0.25");               // changed while verifying
  // One tick is enough: the damping already holds four equal inputs, and only the scaling changed.
  // The fields are therefore read again on a tick, not just when Verify starts.
  dialog->Capture().TickVerify();
  EXPECT_EQ(Edit("1129")->text(), "705.882");  // (1.25 - 0.25) / 4.25 x 3000
  // Put back before Apply, so that 0.5 V and not the trial value is saved.
  Edit("2134")->setText("0.5");
  Click("1128");
  Click("1116");  // Apply
  const auto saved = ReadList();
  const auto& points = saved->m_aryAnalog[0]->m_aryPoints;
  ASSERT_EQ(points.size(), 2U);
  EXPECT_EQ(points[0].dVoltage, 0.5);
  EXPECT_EQ(points[0].dPressure, 0.0);
  EXPECT_EQ(points[1].dVoltage, 4.5);
  EXPECT_EQ(points[1].dPressure, 3000.0);
  OPressureDevice device("Baromix", kPath);
  ASSERT_TRUE(device.Open(false));
  double psi = 0;
  // Four reads fill the damping of 4, as the ticks do above; only the last value is checked.
  for (int pass = 0; pass < 4; ++pass) device.Read(psi);
  EXPECT_DOUBLE_EQ(psi, 562.5);
}

// A plain OK leaves a longer table as it was; a new full scale moves only its last point.
TEST_F(TransducerDialogTest, ALongerTableKeepsItsInnerPoints) {
  auto& analog = *dialog->List().m_aryAnalog[0];
  // The zero has more digits than a field would sensibly show. Were the point rebuilt from the
  // field's text, digits could be lost.
  analog.m_aryPoints = {{0, 0.123456789012345, 0, "zero"}, {1000, 2.1, 1000, {}}, {2000, 4.5, 2000, {}}};
  analog.m_Settings.dZeroVoltage = 0.123456789012345;
  // Fills the fields again from the changed table; otherwise Apply would work with the old zero
  // voltage.
  dialog->OnInitDialog();
  Click("1116");
  // A copy taken after Apply: it first checks that the file holds the same points as the list, and
  // later serves as the reference for the inner point.
  const auto before = analog.m_aryPoints;
  EXPECT_EQ(ReadList()->m_aryAnalog[0]->m_aryPoints, before);
  Edit("2138")->setText("2500");
  dialog->accept();
  // Copies the points, since the list that ReadList returns is gone after this statement.
  const auto saved = ReadList()->m_aryAnalog[0]->m_aryPoints;
  ASSERT_EQ(saved.size(), 3U);
  EXPECT_EQ(saved[1], before[1]);
  EXPECT_EQ(saved[2].dPressure, 2500.0);
  EXPECT_EQ(saved[2].dVoltage, 4.5);
}

// Apply on another transducer makes it current, in the file the gauge
// reads again when it is told; OK still asks whether to keep it, against
// the transducer current when the dialog opened: Yes keeps it, No goes
// back to that one.
TEST_F(TransducerDialogTest, ApplyMakesTheShownTransducerCurrentAndOkStillAsks) {
  struct Case {
    int answer;
    int mode;
  };
  for (const Case& c : {Case{platform::mb::IDYES, 1}, Case{platform::mb::IDNO, 0}}) {
    // Puts Analog back as current, because the previous round changed the file.
    WriteList();
    prompter->clear();
    // -1 is no valid mode, so it shows up if no notice came.
    int modeAtNotice = -1;
    CLoadCellSelectionDlg shown("Baromix", kPath, [&](int id) {
      // Reads the file inside the callback, which proves that Apply saves before it tells the
      // gauge. In the other order the gauge would load the old transducer.
      if (id == CLoadCellSelectionDlg::kTransducerChanged) modeAtNotice = ReadList()->m_nMode;
    });
    shown.LoadProgramCalFile();
    shown.OnInitDialog();
    SelectRow(Control<korvane::CClassListBox>(shown, "1098"), "Turbine");
    Control<QPushButton>(shown, "1116")->click();
    EXPECT_EQ(modeAtNotice, 1);
    EXPECT_EQ(ReadList()->m_nSelectedIndex, 0);
    EXPECT_EQ(Control<QLabel>(shown, "1170")->text(), "Current Transducer is: Turbine");
    prompter->queueAnswer(c.answer);
    shown.accept();
    EXPECT_EQ(shown.result(), QDialog::Accepted);
    // Exactly one question in all: Apply asked nothing, and OK compared with Analog, current at
    // opening, not with the Turbine that Apply had already saved.
    EXPECT_EQ(prompter->texts(),
              std::vector<std::string>{"Do you want to make Turbine the current transducer ?"});
    EXPECT_EQ(ReadList()->m_nMode, c.mode) << c.answer;
    // Index 0 fits both answers, as Turbine and Analog are each first in their own list; the mode
    // above tells them apart.
    EXPECT_EQ(ReadList()->m_nSelectedIndex, 0);
  }
}

// The coefficient folder and the quartz inputs typed in the dialog are the
// ones a device loads from the program's file and settings.
TEST_F(TransducerDialogTest, AQuartzFolderAndChannelsReachTheDevice) {
  const auto defaults = platform::nativePath("C:\\Program Files\\Korvane\\Quartzdyne\\");
  std::filesystem::create_directories(defaults);
  // Both orders are 0, so the single coefficient 42.5 would be the pressure whatever the inputs. A
  // device that still used this folder would show it.
  std::ofstream(defaults / "a.cff") << "A\npressure\nx\n0\n0\n1\n0\n0\n0\n1\n0\n42.5\n";
  const auto other = platform::nativePath("C:\\Quartz\\");
  std::filesystem::create_directories(other);
  // P = p: the pressure input itself.
  std::ofstream(other / "z.cff") << "Z\npressure\nx\n0\n0\n1\n0\n1\n0\n1\n0\n0\n1\n";
  // A second dialog, opened after the files are written so that its list can show the entry "a".
  CLoadCellSelectionDlg shown("Baromix", kPath, [](int) {});
  shown.LoadProgramCalFile();
  shown.OnInitDialog();
  SelectRow(Control<korvane::CClassListBox>(shown, "1098"), "a");  // the folder is chosen from a quartz entry
  shown.GetPrompts().chooseFolder = [] { return std::string("C:\\Quartz"); };
  Control<QPushButton>(shown, "1119")->click();  // Folder...
  ASSERT_EQ(shown.CurrentKind(), 2);
  // The entry takes its name from the file, not from the title line "Z" inside it.
  EXPECT_EQ(Control<QLineEdit>(shown, "2132")->text(), "z");
  EXPECT_EQ(Control<QLineEdit>(shown, "2142")->text(), "3");
  // Moves the pressure input away from the channel 3 it had, so the device can only pass by using
  // the typed one.
  Control<QLineEdit>(shown, "2142")->setText("1");
  Control<QLineEdit>(shown, "1096")->setText("6");
  Control<QLineEdit>(shown, "2144")->setText("0.04");
  Control<QLineEdit>(shown, "1097")->setText("0.04");
  prompter->queueAnswer(platform::mb::IDYES);  // make z the current transducer
  shown.accept();
  ASSERT_EQ(shown.result(), QDialog::Accepted);

  korvane::RawAcquisitionRecord record;
  record.count[0] = 5;  // channel 1
  // A decoy on the former channel: if the new channel were not kept, the result would be 9 counts
  // instead of 5.
  record.count[2] = 9;  // channel 3
  raw.Write(record);
  OPressureDevice device("Baromix", kPath);
  ASSERT_TRUE(device.Open(false));
  EXPECT_EQ(device.Name(), "z");
  double psi = 0;
  ASSERT_TRUE(device.Read(psi));
  // Counts divided by the counter period give the frequency, and z.cff passes it through as 0 + 1
  // x p. Its temperature order is 0, so the input on channel 6 cannot change the result.
  EXPECT_DOUBLE_EQ(psi, 5 / korvane::kCounterPeriodSeconds);

  // Opened again, the dialog shows what was kept.
  CLoadCellSelectionDlg again("Baromix", kPath, [](int) {});
  again.LoadProgramCalFile();
  again.OnInitDialog();
  EXPECT_EQ(Control<QLineEdit>(again, "2132")->text(), "z");
  EXPECT_EQ(Control<QLineEdit>(again, "2142")->text(), "1");
  EXPECT_EQ(Control<QLineEdit>(again, "1096")->text(), "6");
  // The files outlast the test, and entries left here could appear in the quartz list of a later
  // one.
  std::filesystem::remove(defaults / "a.cff");
  std::filesystem::remove_all(other);
}

TEST_F(TransducerDialogTest, OkWithTheSelectionUnchangedAsksNothing) {
  dialog->accept();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(prompter->texts().empty());
}

}  // namespace
}  // namespace baromix

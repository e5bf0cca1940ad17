/*
 * Exercises the smaller dialogs that work straight on a calibration file: the selection dialog,
 * the inline tension and slick line tables, and the advanced dialog that opens those two. The
 * table and selection cases edit fields through numbered controls, close the dialog and read the
 * file back to see what was stored. Message box answers are queued in the prompter ahead of the
 * click that raises the question. The advanced dialog's children are replaced by a hook, so that
 * case checks which dialogs open and which command follows.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>

#include "Weight/tests/calibration/CalibrationFixture.h"
#include "Weight/ui/CAdvacedDlg.h"
#include "Weight/ui/CInlineTenCalDlg.h"
#include "Weight/ui/CSelectionDlg.h"
#include "Weight/ui/CSlickCoeffDlg.h"

namespace heftor::test {
namespace {

using platform::mb::IDNO;
using platform::mb::IDYES;

class LineDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One transducer of each kind, with Hook current. Headings take a list row too, so the rows
    // are Analog 0, Hook 1, Digital 2, Counter 3, LoadPin 4, Pin 5, SlickLine 6 and Slick 7.
    WriteCalFile(kCalPath, {{0, "Hook"}, {1, "Counter"}, {2, "Pin"}, {3, "Slick"}}, 0, 0);
  }
  template <class T = QLineEdit>
  static T* Control(QWidget& dialog, const char* id) {
    T* control = dialog.findChild<T*>(id);
    EXPECT_NE(control, nullptr) << id;
    return control;
  }
  static void Click(QWidget& dialog, const char* id) { Control<QPushButton>(dialog, id)->click(); }

  platform::ScopedRecordingPrompter prompter;
};

// Walks one dialog over several kinds before OK, so it also proves that leaving a row keeps its
// edits: the angle typed for Hook is in the file although Pin is the row stored as current.
TEST_F(LineDialogsTest, SelectionShowsEachKindsSettingsAndStoresThemOnOk) {
  CSelectionDlg dialog(kCalPath);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Transducer Selection");
  EXPECT_EQ(Control<QLabel>(dialog, "1170")->text(), "Current Transducer is: Hook");
  EXPECT_FALSE(Control(dialog, "2147")->isHidden());
  EXPECT_FALSE(Control(dialog, "2147")->isEnabled());  // inline
  // The box starts checked, and the click clears it. The sheave angle can be edited only while the
  // transducer is not inline.
  Control<QCheckBox>(dialog, "1095")->click();
  EXPECT_TRUE(Control(dialog, "2147")->isEnabled());
  Control(dialog, "2147")->setText("60");
  dialog.List()->setCurrentRow(5);  // Pin
  EXPECT_TRUE(Control(dialog, "2147")->isHidden());
  EXPECT_EQ(Control<QLabel>(dialog, "1202")->text(), "Line Size:");
  Control<QComboBox>(dialog, "1142")->setCurrentIndex(1);  // "5/16"
  dialog.List()->setCurrentRow(7);                         // Slick
  EXPECT_EQ(Control<QLabel>(dialog, "1202")->text(), "Diameter:");
  EXPECT_EQ(Control<QComboBox>(dialog, "1142")->count(), 2);
  dialog.List()->setCurrentRow(4);  // the "LoadPin" heading
  // A heading is not a transducer, so OK refuses it with a message and the dialog stays open for
  // another choice.
  Click(dialog, "1");
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{"Please select a transducer first"});
  dialog.List()->setCurrentRow(5);
  // No leaves this dialog open with nothing accepted. The calibration dialog differs: there, No
  // still closes it and keeps the old current transducer.
  prompter->queueAnswer(IDNO);
  Click(dialog, "1");
  EXPECT_EQ(prompter->texts().back(), "Do you want to make Pin the current transducer ?");
  EXPECT_TRUE(dialog.isVisible());
  prompter->queueAnswer(IDYES);
  Click(dialog, "1");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const korvane::CalFile file = ReadBack(kCalPath);
  EXPECT_EQ(std::make_pair(file.m_nCurrentKind, file.m_nCurrentIndex), std::make_pair(2u, 0));
  EXPECT_DOUBLE_EQ(file.List(0)[0]->m_settings.dSheaveAngle, 60.0);
  EXPECT_EQ(file.List(0)[0]->m_settings.nInline, 0u);
  // Entry 1 is the "5/16" picked above. Its ratio 6.48695982385 times 1000 gives the full scale
  // checked next.
  EXPECT_EQ(file.List(2)[0]->m_settings.nLineEntry, 1u);
  // A read takes the full scale from the table's last point: the settings as
  // written. The zero point stays at zero load.
  const korvane::OLoadCell& pin = *file.List(2)[0];
  EXPECT_DOUBLE_EQ(pin.m_settings.dFullScaleTension, 1000 * 6.48695982385);
  EXPECT_EQ(pin.m_aryPoints.front().dTension, 0.0);
  EXPECT_EQ(pin.m_aryPoints.front().dVoltage, 0.5);
  // The device on the pin: nothing at the zero reading, rising with the load.
  OWeightDevice device([] { return std::string(kCalPath); });
  // Checks that the stored pin works in a device: its points map 0.5 V to 0 and 2.5 V to about
  // 6486.96.
  ASSERT_TRUE(device.SetTransducer(pin, false));
  EXPECT_DOUBLE_EQ(device.Interpolate(0.5), 0.0);
  EXPECT_DOUBLE_EQ(device.Interpolate(2.5), 1000 * 6.48695982385);
  EXPECT_GT(device.Interpolate(1.5), 0.0);
}

TEST_F(LineDialogsTest, SelectionCalibrateWritesAndAsksForTheCalibration) {
  const std::string before = FileBytes(kCalPath);
  {
    CSelectionDlg cancelled(kCalPath);
    cancelled.show();
    Control<QCheckBox>(cancelled, "1095")->click();
    Click(cancelled, "2");
    EXPECT_FALSE(cancelled.CalibrateRequested());
  }
  // Comparing whole files shows that Cancel left no trace of the cleared inline box.
  EXPECT_EQ(FileBytes(kCalPath), before);
  CSelectionDlg dialog(kCalPath);
  dialog.show();
  Control<QCheckBox>(dialog, "1095")->click();
  Click(dialog, "1130");
  // The calibrate button stores the edits but closes with Rejected, so a caller must look at
  // CalibrateRequested and not at the result alone.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(dialog.CalibrateRequested());
  EXPECT_EQ(ReadBack(kCalPath).List(0)[0]->m_settings.nInline, 0u);
}

TEST_F(LineDialogsTest, InlineTensionCalculatesTheFirstDefaultRowAndWritesOnOk) {
  CInlineTenCalDlg dialog(kCalPath);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Setup Inline Tension Line Size");
  ASSERT_EQ(dialog.List()->count(), 6);
  EXPECT_EQ(Control(dialog, "1150")->text(), "7/32");
  EXPECT_EQ(Control<QComboBox>(dialog, "1152")->currentText(), "500");
  // New clears the way for another row and presets the tension to 1000, so the case sets it back
  // to the first entry below.
  Click(dialog, "1111");
  EXPECT_EQ(Control<QGroupBox>(dialog, "1166")->title(), "Edit:Label, Width, Tension and Distance.");
  EXPECT_EQ(Control<QComboBox>(dialog, "1152")->currentText(), "1000");
  Control(dialog, "1150")->setText("Thin");
  Control(dialog, "1151")->setText("0.21875");
  Control(dialog, "1153")->setText("6.5");
  Control<QComboBox>(dialog, "1152")->setCurrentIndex(0);
  Click(dialog, "1160");
  // The expected figures can be followed by hand. 0.21875 + 0.19 = 0.40875; the arctangent of
  // 0.40875 / 6.5 is about 3.598 degrees; 2 * 500 * sin(3.598 degrees) is about 62.76; and 500 /
  // 62.76 is about 7.967.
  EXPECT_EQ(Control(dialog, "1154")->text(), "0.40875");
  EXPECT_NEAR(Control(dialog, "1155")->text().toDouble(), 3.598284940141, 1e-9);
  EXPECT_NEAR(Control(dialog, "1156")->text().toDouble(), 62.760645126581, 1e-9);
  EXPECT_NEAR(Control(dialog, "1157")->text().toDouble(), 7.966775978666, 1e-9);
  Click(dialog, "1161");
  EXPECT_EQ(dialog.List()->count(), 7);
  Control(dialog, "1151")->setText("wide");
  // Text that is not a number stops OK before it closes the dialog, so the field can be corrected
  // and OK pressed again.
  Click(dialog, "1");
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{"Please enter a number."});
  Control(dialog, "1151")->setText("0.3");
  Click(dialog, "1");
  const korvane::CalFile file = ReadBack(kCalPath);
  ASSERT_EQ(file.m_aryInlineTenCal.size(), 7u);
  EXPECT_STREQ(file.m_aryInlineTenCal.back()->m_szLabel, "Thin");
  EXPECT_DOUBLE_EQ(file.m_aryInlineTenCal.front()->m_dLineWidth, 0.3);  // the selected row took the fields
  EXPECT_EQ(file.List(0).size(), 1u);                                   // the transducers stay
}

TEST_F(LineDialogsTest, SlickCoefficientsAddReplaceDeleteAndWriteOnOk) {
  CSlickCoeffDlg dialog(kCalPath);
  dialog.show();
  ASSERT_EQ(dialog.List()->count(), 2);
  EXPECT_EQ(Control(dialog, "1182")->text(), "8037");
  dialog.List()->setCurrentRow(1);
  EXPECT_EQ(Control(dialog, "1182")->text(), "6631");
  Click(dialog, "1111");
  // Adding without a diameter is refused with the first of the messages listed below.
  Click(dialog, "1161");
  Control(dialog, "1180")->setText("0.092");
  for (int id = 1190; id < 1195; ++id) Control(dialog, std::to_string(id).c_str())->setText("1");
  // 0.092 is already in the list, so adding asks first. No leaves the entry alone, and the second
  // try with Yes replaces it.
  prompter->queueAnswer(IDNO);
  Click(dialog, "1161");
  prompter->queueAnswer(IDYES);
  Click(dialog, "1161");
  // The sum is 0.9 + 0.81 + 0.729 + 0.6561 + 0.59049 = 3.68559, shown as 3.
  EXPECT_EQ(Control(dialog, "1182")->text(), "3");  // x + x^2 + ... + x^5 at 0.9, truncated
  EXPECT_EQ(prompter->texts(),
            (std::vector<std::string>{
                "Please enter line diameter",
                "There is a same diameter existing in the list. Do you want to replace it?",
                "There is a same diameter existing in the list. Do you want to replace it?"}));
  prompter->setDefaultAnswer(IDYES);
  Click(dialog, "1144");
  EXPECT_EQ(dialog.List()->count(), 1);
  // The table may not become empty: with one diameter left, delete refuses even though the
  // prompter would answer Yes.
  Click(dialog, "1144");
  EXPECT_EQ(prompter->texts().back(), "You must leave one diameter coefficients!");
  Click(dialog, "1");
  const korvane::CalFile file = ReadBack(kCalPath);
  ASSERT_EQ(file.m_arySlickCoeff.size(), 1u);
  // The stored full scale must agree with the one computed from the stored coefficients.
  EXPECT_DOUBLE_EQ(CSlickCoeffDlg::FullScaleTension(*file.m_arySlickCoeff[0]),
                   file.m_arySlickCoeff[0]->m_dFullScaleTension);
}

TEST_F(LineDialogsTest, AdvancedOpensTheTablesAndTellsTheGaugeAfterTheLineSizes) {
  std::vector<int> commands;
  CAdvacedDlg dialog(kCalPath, [&](int id) { commands.push_back(id); });
  std::vector<std::string> opened;
  int answer = QDialog::Accepted;
  dialog.m_runDialog = [&](QDialog& d) {
    opened.push_back(d.objectName().toStdString());
    // `answer` is captured by reference, so changing it later alters the reply to the next dialog.
    return answer;
  };
  EXPECT_EQ(dialog.windowTitle(), "Advanced");
  Click(dialog, "1245");
  Click(dialog, "1246");
  answer = QDialog::Rejected;
  Click(dialog, "1245");
  EXPECT_EQ(opened, (std::vector<std::string>{"158", "163", "158"}));
  // Three dialogs opened but one command went out. It belongs to the accepted "158"; the accepted
  // "163" and the cancelled "158" post nothing.
  EXPECT_EQ(commands, std::vector<int>{33413});
}

}  // namespace
}  // namespace heftor::test

/*
 * Exercises the gauge list dialog and the dialogs it opens, by finding controls under their ids,
 * setting them and clicking buttons as a user would. PropRun holds a properties dialog and ListRun
 * a list of three gauges; both install a recording prompter, which collects message texts and
 * gives queued answers, so no box waits for a person. Nested dialogs are replaced or driven
 * through the runProperties, runAdvance and runDialog callbacks. Commands sent by the list are
 * gathered as id and parameter pairs and compared whole, so an extra or missing one fails the
 * test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "gauges/framework/CEMFStatic.h"
#include "gauges/framework/OGaugeList.h"
#include "gauges/framework/tests/dialogs/DialogTestSupport.h"
#include "gauges/framework/widgets/CPreviewFileDlg.h"
#include "gauges/framework/widgets/OGaugeListDlg.h"
#include "gauges/framework/widgets/OGaugePropDlg.h"
#include "gauges/framework/widgets/OMyFontDialog.h"
#include "gauges/framework/widgets/StyleDialog.h"
#include "platform/messagebox/Prompter.h"
#include "testsupport/TestEnvironment.h"

namespace gauges {
namespace {

using test::SentCommands;

const GaugeVariant& Weight() { return GaugeVariant::Heftor(); }

// The dialogs carry each control's id as its object name, so 1000 is looked up as "1000"; an id
// without a control of that type gives null.
QLineEdit* Edit(QWidget& dialog, int id) { return dialog.findChild<QLineEdit*>(QString::number(id)); }
QPushButton* Button(QWidget& dialog, int id) { return dialog.findChild<QPushButton*>(QString::number(id)); }

// The prompter is declared first so that it is in place before the dialog is built and outlasts
// it.
struct PropRun {
  platform::ScopedRecordingPrompter prompter;
  OGaugePropDlg dialog{Weight()};
  void Fill(const char* lower, const char* upper, int unit) {
    Edit(dialog, OGaugePropDlg::kLowerEdit)->setText(lower);
    Edit(dialog, OGaugePropDlg::kUpperEdit)->setText(upper);
    dialog.findChild<QComboBox*>(QString::number(OGaugePropDlg::kUnitsCombo))->setCurrentIndex(unit);
  }
  // Button 1 is OK. The gauge is fetched whether or not the dialog accepted, so a test has to look
  // at result() to tell the two apart.
  OGauge Ok() {
    Button(dialog, 1)->click();
    OGauge gauge;
    dialog.GetGauge(gauge);
    return gauge;
  }
};

TEST(OGaugePropDlg, StartsFromItsDefaultsWithTheProgramsUnits) {
  PropRun run;
  EXPECT_EQ(run.dialog.windowTitle(), "Gauge Scale Properties");
  EXPECT_EQ(Edit(run.dialog, OGaugePropDlg::kLowerEdit)->text(), "0");
  EXPECT_EQ(Edit(run.dialog, OGaugePropDlg::kUpperEdit)->text(), "0");
  EXPECT_EQ(Edit(run.dialog, OGaugePropDlg::kMultiplierEdit)->text(), "1");
  auto* units = run.dialog.findChild<QComboBox*>(QString::number(OGaugePropDlg::kUnitsCombo));
  EXPECT_EQ(units->currentIndex(), -1);
  QStringList names;
  for (int i = 0; i < units->count(); ++i) names << units->itemText(i);
  EXPECT_EQ(names, (QStringList{"LBF", "N", "daN", "kN", "MN"}));
  for (int id :
       {OGaugePropDlg::kStartFromEdit, OGaugePropDlg::kMajorDivEdit, OGaugePropDlg::kNumberDivEdit}) {
    // isHidden() is asked rather than isVisible(), since the dialog is never shown and isVisible()
    // would be false for every control.
    EXPECT_TRUE(Edit(run.dialog, id)->isHidden()) << id;
  }
  EXPECT_EQ(Edit(run.dialog, OGaugePropDlg::kMediumDivEdit)->text(), "2");
  EXPECT_TRUE(run.dialog.findChild<QCheckBox*>(QString::number(OGaugePropDlg::kSubGaugeCheck))->isHidden());
  EXPECT_FALSE(Button(run.dialog, OGaugePropDlg::kAdvanceButton)->isHidden());
  // Row 1 is N in the weight table, so kPa shows that the list follows the variant passed in.
  OGaugePropDlg pressure(GaugeVariant::Baromix());
  EXPECT_EQ(pressure.findChild<QComboBox*>(QString::number(OGaugePropDlg::kUnitsCombo))->itemText(1), "kPa");
}

TEST(OGaugePropDlg, ASubGaugeHidesTheAlarmAndAdvance) {
  PropRun run;
  run.dialog.SetGauge(OGauge::BuiltIn(Weight().Units(), 100), false);
  run.dialog.SetSubGaugeChecked(true);
  EXPECT_EQ(run.dialog.windowTitle(), "Sub Gauge Properties");
  EXPECT_TRUE(Edit(run.dialog, OGaugePropDlg::kAlarmEdit)->isHidden());
  EXPECT_TRUE(
      run.dialog.findChild<QCheckBox*>(QString::number(OGaugePropDlg::kEnableAlarmCheck))->isHidden());
  EXPECT_TRUE(Button(run.dialog, OGaugePropDlg::kAdvanceButton)->isHidden());
  auto* sub = run.dialog.findChild<QCheckBox*>(QString::number(OGaugePropDlg::kSubGaugeCheck));
  EXPECT_FALSE(sub->isHidden());
  EXPECT_EQ(sub->text(), "Sub Gauge");
  EXPECT_TRUE(sub->isChecked());
  EXPECT_EQ(Edit(run.dialog, OGaugePropDlg::kUpperEdit)->text(), "100");
}

// A limit of zero drops out of the name: 0 to 20000 gives the upper alone, -500 to 0 the lower
// alone, and 1000 to 5000 both.
TEST(OGaugePropDlg, NamesTheGaugeFromItsLimitsAndUnit) {
  const struct {
    const char *lower, *upper;
    int unit;
    const char* name;
  } cases[] = {
      {"0", "20000", 0, "20000 LBF"}, {"1000", "5000", 3, "1000 - 5000 kN"}, {"-500", "0", 1, "-500 N"}};
  for (const auto& c : cases) {
    PropRun run;
    run.Fill(c.lower, c.upper, c.unit);
    const OGauge gauge = run.Ok();
    EXPECT_EQ(run.dialog.result(), QDialog::Accepted) << c.name;
    EXPECT_EQ(gauge.name, c.name);
    EXPECT_EQ(gauge.unitIndex, c.unit);
  }
  // Sixty letters alone exceed the 49 characters a record name may hold, so the name is cut before
  // it reaches a file.
  EXPECT_EQ(OGaugePropDlg::GaugeName(1, 2, std::string(60, 'x')).size(), 49u);
}

TEST(OGaugePropDlg, RefusesWhatItsChecksRefuse) {
  const struct {
    int id;
    const char* text;
    const char* message;
  } cases[] = {
      {OGaugePropDlg::kUpperEdit, "100", "Upper Limit cannot be less than Lower Limit!"},  // equal limits
      {OGaugePropDlg::kUpperEdit, "50", "Upper Limit cannot be less than Lower Limit!"},
      {OGaugePropDlg::kUpperEdit, "1e3", "Please enter an integer."},
      {OGaugePropDlg::kAlarmEdit, "x", "Please enter a number."},
      {OGaugePropDlg::kMultiplierEdit, "0", "Please enter an integer between 1 and 1000000."},
      {OGaugePropDlg::kMajorDivEdit, "51", "Please enter an integer between 1 and 50."},
      {OGaugePropDlg::kMediumDivEdit, "0", "Please enter an integer between 1 and 10."},
      {OGaugePropDlg::kMinorDivEdit, "21", "Please enter an integer between 1 and 20."},
      {OGaugePropDlg::kNumberDivEdit, "0", "Please enter an integer between 1 and 50."},
  };
  for (const auto& c : cases) {
    PropRun run;
    // 100 to 200 LBF is valid, so the one edit replaced next is the sole cause of the refusal and
    // exactly one message is expected.
    run.Fill("100", "200", 0);
    Edit(run.dialog, c.id)->setText(c.text);
    run.Ok();
    EXPECT_EQ(run.dialog.result(), 0) << c.text;
    EXPECT_EQ(run.prompter->texts(), std::vector<std::string>{c.message}) << c.text;
  }
}

TEST(OGaugePropDlg, AnAlarmOfZeroIsOffAndTheGeometryComesFromTheStyleCopy) {
  PropRun run;
  OGauge gauge = OGauge::BuiltIn(Weight().Units(), 5000);
  gauge.alarmValue = 300.0f;
  gauge.alarmEnabled = 1;
  run.dialog.SetGauge(gauge, true);
  EXPECT_TRUE(
      run.dialog.findChild<QCheckBox*>(QString::number(OGaugePropDlg::kEnableAlarmCheck))->isChecked());
  Edit(run.dialog, OGaugePropDlg::kAlarmEdit)->setText("0");
  GAUGESTYLE_T advanced = GAUGESTYLE_T::NewStyle();
  advanced.majorDiv = 7;
  advanced.stopAt = 3.0f;
  // Takes the place of the appearance dialog: it checks that the style arrives with the gauge's 10
  // major divisions, swaps in the other style and returns true to have it kept.
  run.dialog.runAdvance = [&](GAUGESTYLE_T& style) {
    EXPECT_EQ(style.majorDiv, 10u);
    style = advanced;
    return true;
  };
  Button(run.dialog, OGaugePropDlg::kAdvanceButton)->click();
  EXPECT_EQ(Edit(run.dialog, OGaugePropDlg::kMajorDivEdit)->text(), "7");
  gauge = run.Ok();
  EXPECT_EQ(run.prompter->texts(), std::vector<std::string>{});
  // The alarm was on when the gauge went in; the typed 0 turns it off without a message.
  EXPECT_EQ(gauge.alarmEnabled, 0);
  EXPECT_EQ(gauge.majorDiv, 7u);
  EXPECT_EQ(gauge.stopAt, 3.0f);
  EXPECT_EQ(run.dialog.Style().majorDiv, 7u);
  EXPECT_EQ(gauge.name, "5000 LBF");
}

std::vector<OGauge> ThreeGauges() {
  std::vector<OGauge> gauges;
  for (int upper : {1000, 5000, 20000}) gauges.push_back(OGauge::BuiltIn(Weight().Units(), upper));
  return gauges;
}

// The list deletes itself on closing, so it lives on the heap behind a QPointer, which turns null
// at that moment. The command recorder is connected before the constructor fills the list, so
// anything sent during the filling would be recorded too.
struct ListRun {
  platform::ScopedRecordingPrompter prompter;
  QPointer<OGaugeListDlg> dialog = new OGaugeListDlg(Weight());
  SentCommands commands{*dialog};
  ListRun() {
    dialog->SetGauges(ThreeGauges());
    dialog->SetCurrent(1);
  }
  // Deleting a null pointer does nothing, so this holds also when the dialog has already gone.
  ~ListRun() { delete dialog; }
  QStringList Lines() const {
    QStringList lines;
    for (int i = 0; i < dialog->List()->count(); ++i) lines << dialog->List()->item(i)->text();
    return lines;
  }
};

TEST(OGaugeListDlg, ListsTheGaugesAndSendsEachPick) {
  ListRun run;
  EXPECT_EQ(run.dialog->windowTitle(), "Available Gauges");
  EXPECT_EQ(run.Lines(), (QStringList{"1000 LBF", "5000 LBF", "20000 LBF"}));
  EXPECT_EQ(run.dialog->List()->currentRow(), 1);
  for (auto [id, text] :
       {std::pair{1000, "&Add..."}, {1002, "&Edit..."}, {1003, "&Delete..."}, {1, "&Close"}}) {
    EXPECT_EQ(Button(*run.dialog, id)->text(), text);
  }
  // The filling and SetCurrent(1) have already run, so an empty record shows that they send no
  // command, unlike the pick that follows.
  EXPECT_TRUE(run.commands.sent.empty());
  run.dialog->List()->setCurrentRow(2);
  EXPECT_EQ(run.dialog->Current(), 2);
  EXPECT_EQ(run.commands.sent, (std::vector<std::pair<int, int>>{{33411, 1}}));
  std::vector<OGauge> out{OGauge::BuiltIn(Weight().Units(), 7)};
  run.dialog->GetGauges(out);
  EXPECT_EQ(out.size(), 4u);  // appended
  OGaugeListDlg pressure(GaugeVariant::Baromix());
  EXPECT_NE(Button(pressure, 1005), nullptr);
}

TEST(OGaugeListDlg, AddAndEditGoThroughTheProperties) {
  ListRun run;
  // The add path hands over a gauge with unit -1, no unit chosen, and keeps what the callback
  // fills in when it returns true.
  run.dialog->runProperties = [](OGauge& gauge) {
    EXPECT_EQ(gauge.unitIndex, -1);
    gauge.upperLimit = 300;
    gauge.name = "300 kN";
    return true;
  };
  Button(*run.dialog, OGaugeListDlg::kAddButton)->click();
  EXPECT_EQ(run.Lines().back(), "300 kN");
  EXPECT_EQ(run.dialog->Current(), 3);
  EXPECT_EQ(run.commands.sent, (std::vector<std::pair<int, int>>{{33411, 1}}));
  run.dialog->List()->setCurrentRow(0);
  run.dialog->runProperties = [](OGauge& gauge) {
    EXPECT_EQ(gauge.upperLimit, 1000);
    gauge.name = "1500 LBF";
    return true;
  };
  Button(*run.dialog, OGaugeListDlg::kEditButton)->click();
  EXPECT_EQ(run.Lines().front(), "1500 LBF");
  EXPECT_EQ(run.dialog->List()->currentRow(), 0);
  // False counts as cancelled: the list keeps its four lines.
  run.dialog->runProperties = [](OGauge&) { return false; };
  Button(*run.dialog, OGaugeListDlg::kEditButton)->click();
  EXPECT_EQ(run.Lines().size(), 4);
}

// Left to themselves, the list's properties, their appearance dialog and its
// number font all run through the list's runner: one runner answers the
// chain, and what was typed comes back to the list.
TEST(OGaugeListDlg, TheDialogsItOpensRunThroughItsRunner) {
  ListRun run;
  std::vector<std::string> opened;
  // Called again from inside itself: the Advance click opens the style dialog and the font click
  // the font dialog, each running through this same lambda before the outer one presses OK on its
  // own dialog.
  run.dialog->runDialog = [&](QDialog& dialog) {
    opened.push_back(dialog.objectName().toStdString());
    if (auto* properties = dynamic_cast<OGaugePropDlg*>(&dialog)) {
      Edit(*properties, OGaugePropDlg::kLowerEdit)->setText("0");
      Edit(*properties, OGaugePropDlg::kUpperEdit)->setText("300");
      properties->findChild<QComboBox*>(QString::number(OGaugePropDlg::kUnitsCombo))->setCurrentIndex(0);
      Button(*properties, OGaugePropDlg::kAdvanceButton)->click();
    } else if (auto* style = dynamic_cast<StyleDialog*>(&dialog)) {
      style->Field(kMajorDivEdit)->Edit()->setText("7");
      Button(*style, kFontButton)->click();
    } else {
      dialog.accept();  // the number font as it came
      return dialog.result();
    }
    Button(dialog, 1)->click();
    return dialog.result();
  };
  Button(*run.dialog, OGaugeListDlg::kAddButton)->click();
  EXPECT_EQ(opened, (std::vector<std::string>{"131", "164", "150"}));
  EXPECT_EQ(run.prompter->texts(), std::vector<std::string>{});
  std::vector<OGauge> gauges;
  run.dialog->GetGauges(gauges);
  ASSERT_EQ(gauges.size(), 4u);
  EXPECT_EQ(gauges.back().upperLimit, 300);
  // The 7 typed in the appearance dialog came back through the properties to the list.
  EXPECT_EQ(gauges.back().majorDiv, 7u);
}

TEST(OGaugeListDlg, DeleteAsksFirstAndNeverDeletesTheLastGauge) {
  ListRun run;
  run.dialog->List()->setCurrentRow(0);
  // Answers are queued before the click, because the question is asked and answered within
  // click().
  run.prompter->queueAnswer(platform::mb::IDNO);
  Button(*run.dialog, 1003)->click();
  EXPECT_EQ(run.Lines().size(), 3);
  run.prompter->queueAnswer(platform::mb::IDYES);
  Button(*run.dialog, 1003)->click();
  EXPECT_EQ(run.Lines(), (QStringList{"5000 LBF", "20000 LBF"}));
  // 5000 LBF has moved up into row 0, and the selection stays on that row.
  EXPECT_EQ(run.dialog->List()->currentRow(), 0);
  EXPECT_EQ(run.dialog->Current(), 0);
  EXPECT_EQ(run.prompter->texts().front(), "Are you sure you want to delete 1000 LBF?");
  run.dialog->SetGauges({OGauge::BuiltIn(Weight().Units(), 1000)});
  // Forgets the earlier questions, so that the refusal is the one text left; no question is asked
  // with a single gauge.
  run.prompter->clear();
  Button(*run.dialog, 1003)->click();
  EXPECT_EQ(run.prompter->texts(), std::vector<std::string>{"There must be at least one gauge!"});
  EXPECT_EQ(run.Lines().size(), 1);
}

TEST(OGaugeListDlg, CloseNeedsAPickThenReportsAndDeletesItself) {
  ListRun run;
  run.dialog->show();
  run.dialog->List()->setCurrentRow(-1);
  // Drops whatever taking the selection away may have sent, so that the record below covers the
  // closing alone.
  run.commands.sent.clear();
  Button(*run.dialog, 1)->click();
  EXPECT_EQ(run.prompter->texts(), std::vector<std::string>{"Please select a gauge"});
  EXPECT_TRUE(run.dialog->isVisible());
  {
    // With the list's signals blocked the dialog does not hear of row 2, so the selected gauge and
    // the current one differ and closing has to ask.
    const QSignalBlocker quiet(run.dialog->List());
    run.dialog->List()->setCurrentRow(2);  // selected without becoming current
  }
  run.prompter->clear();
  run.prompter->queueAnswer(platform::mb::IDYES);
  Button(*run.dialog, 1)->click();
  EXPECT_EQ(run.prompter->texts(),
            std::vector<std::string>{"Do you want to make 20000 LBF the current gauge ?"});
  // The gauge is applied before the closing is reported; the order is part of the comparison.
  EXPECT_EQ(run.commands.sent, (std::vector<std::pair<int, int>>{{33411, 1}, {33410, 1}}));
  // A deferred deletion waits for an event loop, and none runs here, so the pending deletion is
  // delivered by hand.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(run.dialog.isNull());
}

TEST(CPreviewFileDlg, PreviewsTheSelectionWhileItsCheckBoxIsTicked) {
  const std::string png = (korvane::test::testRoot() / "logo.png").string();
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(png)));
  // The filter string pairs a label with its patterns, split by |; the dialog turns
  // *.emf;*.jpg;*.png into Qt's space-separated form in brackets.
  CPreviewFileDlg dialog(true, "emf", "",
                         "Logo Files (*.emf, *.jpeg, *.png)|*.emf;*.jpg;*.png|All Files (*.*)|*.*||");
  EXPECT_EQ(dialog.nameFilters(),
            (QStringList{"Logo Files (*.emf, *.jpeg, *.png) (*.emf *.jpg *.png)", "All Files (*.*) (*)"}));
  EXPECT_TRUE(dialog.PreviewCheck()->isChecked());
  EXPECT_EQ(dialog.PreviewCheck()->text(), "&Preview");
  dialog.resize(700, 400);
  dialog.show();
  const QImage cleared = dialog.PreviewPane()->Picture();
  dialog.OnFileNameChange(QString::fromStdString(png));
  EXPECT_NE(dialog.PreviewPane()->Picture(), cleared);
  dialog.PreviewCheck()->click();
  EXPECT_FALSE(dialog.PreviewOn());
  EXPECT_EQ(dialog.PreviewPane()->Picture(), cleared);
  // Ticking again brings the picture back without a new selection, so the dialog remembers the
  // file.
  dialog.PreviewCheck()->click();
  EXPECT_NE(dialog.PreviewPane()->Picture(), cleared);
  dialog.OnFileNameChange(QString::fromStdString(png));
  test::Screenshot(dialog, "preview_file");
}

TEST(OMyFontDialog, OpensWithTheSampleTextAndTheColour) {
  platform::LogFont font;
  font.lfHeight = 140;
  font.setFaceName("DejaVu Sans");
  OMyFontDialog dialog(font, 0x0000FF);
  dialog.SetSampleText("12345.88");
  bool found = false;
  for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
    if (auto* sample = group->findChild<QLineEdit*>()) found = sample->text() == "12345.88";
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(dialog.Colour(), 0x0000FFu);
  EXPECT_EQ(dialog.Choice().font.lfHeight, 140);
  EXPECT_EQ(dialog.Choice().font.lfCharSet, 1);
  test::Screenshot(dialog, "font");
}

// Both events are needed, since a Qt button clicks on the release of Space, not the press.
// sendEvent delivers at once, so the outcome can be checked straight after.
void PressSpace(QWidget* button) {
  button->setFocus();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
  QApplication::sendEvent(button, &press);
  QApplication::sendEvent(button, &release);
}

TEST(GaugeListDialogs, SpaceNeverPressesTheFocusedButton) {
  PropRun prop;
  prop.dialog.show();
  bool advanced = false;
  prop.dialog.runAdvance = [&](GAUGESTYLE_T&) { return advanced = true; };
  for (int id : {static_cast<int>(OGaugePropDlg::kAdvanceButton), 1, 2}) PressSpace(Button(prop.dialog, id));
  EXPECT_FALSE(advanced);
  EXPECT_TRUE(prop.dialog.isVisible());
  ListRun list;
  list.dialog->show();
  bool opened = false;
  list.dialog->runProperties = [&](OGauge&) {
    opened = true;
    return false;
  };
  for (int id : std::initializer_list<int>{OGaugeListDlg::kAddButton, OGaugeListDlg::kEditButton, 1003, 1})
    PressSpace(Button(*list.dialog, id));
  EXPECT_FALSE(opened);
  // Delete would have asked for confirmation, so an empty record shows that it was not pressed.
  EXPECT_TRUE(list.prompter->texts().empty());
  EXPECT_EQ(list.Lines().size(), 3);
  EXPECT_TRUE(list.dialog->isVisible());
}

// The pictures are for a person to look at; the test checks only that neither comes back null.
TEST(GaugeListDialogs, Screenshots) {
  ListRun run;
  EXPECT_FALSE(test::Screenshot(*run.dialog, "gauge_list").isNull());
  PropRun prop;
  prop.dialog.SetGauge(OGauge::BuiltIn(Weight().Units(), 20000), true);
  EXPECT_FALSE(test::Screenshot(prop.dialog, "gauge_properties").isNull());
}

}  // namespace
}  // namespace gauges

/*
 * Drives the two gauge style dialogs the way a user would and checks what comes back: the text on
 * the controls, the style returned by GetStyle and the commands the dialog sent. A style goes in
 * through SetStyle, controls are found by numeric id and then typed into, stepped or clicked, and
 * SentCommands collects the resulting pairs. The listener is attached before a style is loaded, so
 * an empty list also shows that loading sends nothing. Tables of edits build a new dialog for each
 * row, because the sent commands and the edited style carry over from one action to the next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "gauges/framework/tests/dialogs/DialogTestSupport.h"
#include "gauges/framework/widgets/CGaugeStyleDlg.h"
#include "gauges/framework/widgets/CGaugeStyleSubDlg.h"
#include "platform/messagebox/Prompter.h"

namespace gauges {
namespace {

using test::SentCommands;
using test::Type;

// The numbers set here differ from the ones Default Setting is expected to restore (7 against 6, 8
// against 10, 0.45 against 0.3), so a reset that does nothing cannot pass. Fields left out keep
// the NewStyle value, and some tests count on those too.
GAUGESTYLE_T SampleStyle() {
  GAUGESTYLE_T style = GAUGESTYLE_T::NewStyle();
  style.startFrom = 7.0f;
  style.majorDiv = 8;
  style.logoScale = 0.45;
  style.labelScale = 1.25;
  style.readOutAngle = 5.5f;
  style.companyText = "Korvane";
  style.userLabel = "Rig 7";
  style.logoFile = "C:\\Logos\\rig.png";
  style.spareColor = 0x123456;
  style.name = "Main";
  style.showMaxTitle = 0;
  // Each call allocates its own three bytes, so comparing a dialog's style with a second
  // SampleStyle() could not succeed if equality looked at the pointers.
  style.logoData = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3});
  return style;
}

template <typename T = QWidget>
T* Control(QWidget& dialog, int id) {
  // A control's object name is its id in decimal. An id that is absent, or that belongs to a
  // widget of another type, gives null.
  T* control = dialog.findChild<T*>(QString::number(id));
  // gtest's ASSERT macros need a function returning void, so this only records the failure and
  // names the id; the null pointer still reaches the caller.
  EXPECT_NE(control, nullptr) << id;
  return control;
}

QStringList GroupTitles(QWidget& dialog) {
  QStringList titles;
  for (auto* group : dialog.findChildren<QGroupBox*>()) titles << group->title();
  // Child order depends on how the dialog was built, so titles are sorted and the expected lists
  // must be written in alphabetical order.
  titles.sort();
  return titles;
}

// Member order matters: commands takes a reference to dialog, so dialog has to be constructed
// first and destroyed last. The constructor body runs after both, which puts SetStyle under the
// listener's watch.
struct MainRun {
  CGaugeStyleDlg dialog{GaugeVariant::Heftor()};
  SentCommands commands{dialog};
  MainRun() { dialog.SetStyle(SampleStyle()); }
  StyleSpinField* Field(int id) { return dialog.Field(id); }
};

TEST(CGaugeStyleDlg, ShowsItsCaptionsGroupsAndTheStyleGivenToIt) {
  MainRun run;
  EXPECT_EQ(run.dialog.windowTitle(), "Appearance");
  EXPECT_EQ(run.dialog.objectName(), "164");
  EXPECT_EQ(GroupTitles(run.dialog),
            (QStringList{"Differential Read Out", "Gauge Numbers", "Gauge Read Out", "Gauge Style", "Label",
                         "Logo", "Max Read Out", "Sub Gauge", "Unit Scale"}));
  const struct {
    int id;
    const char* text;
  } buttons[] = {
      {kGaugeColorButton, "Gauge Color"},         {kFontButton, "&Font"},
      {kSelectLogoButton, "Select..."},           {kPreviewButton, "Preview"},
      {kDefaultSettingButton, "Default Setting"}, {kSubGaugeAppearanceButton, "Sub Gauge Appearance"}};
  for (const auto& b : buttons) EXPECT_EQ(Control<QPushButton>(run.dialog, b.id)->text(), b.text);
  const struct {
    int id;
    const char* text;
    bool checked;
  } checks[] = {{kShowLabelCheck, "Show Label", true},          {kShowUserLabelCheck, "User Label:", false},
                {kShowUnitScaleCheck, "Show Unit Scale", true}, {kShowMaxTitleCheck, "Show Max Title", false},
                {kShowSubGaugeCheck, "Show Sub Gauge", true},   {kShowDiffCheck, "Show Diff", false}};
  for (const auto& c : checks) {
    EXPECT_EQ(Control<QCheckBox>(run.dialog, c.id)->text(), c.text);
    EXPECT_EQ(Control<QCheckBox>(run.dialog, c.id)->isChecked(), c.checked) << c.text;
  }
  // Numbers appear in their shortest form: 7.0f is shown as "7", without a decimal point or
  // trailing zeros.
  EXPECT_EQ(run.Field(kStartFromEdit)->Edit()->text(), "7");
  EXPECT_EQ(run.Field(kMajorDivEdit)->Edit()->text(), "8");
  EXPECT_EQ(run.Field(kLogoScaleEdit)->Edit()->text(), "0.45");
  EXPECT_EQ(run.Field(kReadOutAngleEdit)->Edit()->text(), "5.5");
  EXPECT_EQ(Control<QLineEdit>(run.dialog, kCompanyEdit)->text(), "Korvane");
  EXPECT_EQ(Control<QLineEdit>(run.dialog, kLogoFileEdit)->text(), "C:\\Logos\\rig.png");
  // Every numeric edit of the style has its spin.
  for (int id = kStartFromEdit; id <= kSubGaugeAngleEdit; ++id) {
    // The loop runs over consecutive ids, and these are the ones in the range that are buttons,
    // check boxes or plain text edits. A new control without a spin inside the range has to be
    // added here.
    if (id == kGaugeColorButton || id == kFontButton || id == kLogoFileEdit || id == kSelectLogoButton ||
        id == kShowLabelCheck || id == kShowUserLabelCheck || id == kUserLabelEdit || id == kCompanyEdit ||
        id == kShowUnitScaleCheck || id == kShowMaxTitleCheck || id == kShowSubGaugeCheck) {
      continue;
    }
    EXPECT_NE(run.Field(id), nullptr) << id;
  }
  // Loading a style must not look like a user's edit: no command goes out and the changed flag
  // stays down.
  EXPECT_TRUE(run.commands.sent.empty());
  EXPECT_FALSE(run.dialog.Changed());
  EXPECT_EQ(run.dialog.GetStyle(), SampleStyle());  // nothing changed: the very style handed in
}

// The same control ids carry different captions depending on the variant given to the constructor,
// and the sub dialog's group boxes differ as well. The doubled ampersand in "Scale && Position" is
// Qt's escape for a single visible one.
TEST(CGaugeStyleDlg, TheDialogsCaptionsFollowTheProgram) {
  CGaugeStyleDlg main(GaugeVariant::Baromix());
  EXPECT_EQ(Control<QCheckBox>(main, kShowSubGaugeCheck)->text(), "Sub Gauge");
  EXPECT_EQ(Control<QCheckBox>(main, kShowUnitScaleCheck)->text(), "Show Unit");
  EXPECT_EQ(Control<QCheckBox>(main, kShowUserLabelCheck)->text(), "User Label :");
  CGaugeStyleSubDlg sub(GaugeVariant::Baromix());
  EXPECT_EQ(GroupTitles(sub), (QStringList{"Gauge Numbers", "Gauge Style", "Sub Gauge", "Unit Scale"}));
  CGaugeStyleSubDlg weight(GaugeVariant::Heftor());
  EXPECT_EQ(GroupTitles(weight), (QStringList{"Font", "Gauge Style", "Scale && Position", "Unit Scale"}));
}

// A refused text leaves the style as it was, sends nothing and does not mark the dialog changed.
// The fallback values are 0.4, which comes from NewStyle, and 8, which comes from SampleStyle.
TEST(CGaugeStyleDlg, TypedTextsApplyOnlyWhenTheyStartLikeANumber) {
  const struct {
    int id;
    const char* text;
    bool applied;
    double value;
  } cases[] = {{kLogoPositionEdit, "0.5", true, 0.5},
               {kLogoPositionEdit, ".5", true, 0.5},
               {kLogoPositionEdit, "-1", false, 0.4},
               {kLogoPositionEdit, ".", false, 0.4},
               {kLogoPositionEdit, "", false, 0.4},
               {kLogoPositionEdit, "a", false, 0.4},
               {kLogoPositionEdit, " 0.25 ", true, 0.25},
               // accepted beyond the spin's range: typing is not clamped
               {kLogoPositionEdit, "1.5", true, 1.5},
               {kMajorDivEdit, "75", true, 75},
               // a division count of 0 is refused
               {kMajorDivEdit, "0", false, 8},
               {kMajorDivEdit, "2.5", false, 8}};
  for (const auto& c : cases) {
    MainRun run;
    Type(run.Field(c.id)->Edit(), c.text);
    // One call to Type yields at most one command however long the text is: " 0.25 " has six
    // characters and still counts as one.
    EXPECT_EQ(run.commands.sent.size(), c.applied ? 1u : 0u) << c.text;
    EXPECT_EQ(run.dialog.Changed(), c.applied) << c.text;
    const GAUGESTYLE_T style = run.dialog.GetStyle();
    // The conditional mixes an integer with a double, so both branches become double and one
    // column of expected values serves both fields.
    EXPECT_DOUBLE_EQ(c.id == kMajorDivEdit ? style.majorDiv : style.logoPosition, c.value) << c.text;
  }
  MainRun run;
  Type(run.Field(kReadOutAngleEdit)->Edit(), "4.2");
  EXPECT_EQ(run.commands.sent, (std::vector<std::pair<int, int>>{{33412, 0}}));
  // The angle is held in single precision. The comparison is exact, so it needs 4.2f; the double
  // 4.2 would not be equal.
  EXPECT_EQ(run.dialog.GetStyle().readOutAngle, 4.2f);
}

// Zero is treated differently here than in the division counts: it is accepted and reported, but
// 1.5 is stored in its place, where a major division of 0 is refused outright.
TEST(CGaugeStyleDlg, ANumberScaleOfZeroBecomesOnePointFive) {
  MainRun run;
  Type(run.Field(kNumberScaleEdit)->Edit(), "0");
  EXPECT_EQ(run.commands.sent.size(), 1u);
  EXPECT_DOUBLE_EQ(run.dialog.GetStyle().numberScale, 1.5);
}

// Clock positions wrap while scales, positions and counts stop. Twelve plus one step gives 0.1 for
// the logo angle, which moves by tenths, but 1 for the start hour, which moves by whole hours.
// Going down from the lowest value returns to 12. A major division count stays at 50 when stepped
// up and at 1 when stepped down.
TEST(CGaugeStyleDlg, SpinsStepByTheirRuleAndWrapOrStopAtTheirRange) {
  const struct {
    int id;
    const char* from;
    int steps;
    const char* shown;
  } cases[] = {
      {kLogoAngleEdit, "12", 1, "0.1"},     {kLogoAngleEdit, "0.1", -1, "12"},
      {kLogoAngleEdit, "11.9", 1, "12"},    {kStartFromEdit, "12", 1, "1"},
      {kStopAtEdit, "1", -1, "12"},         {kStopAtEdit, "6", 1, "7"},
      {kMajorDivEdit, "50", 1, "50"},       {kMajorDivEdit, "1", -1, "1"},
      {kNumberDivEdit, "50", 1, "50"},      {kMediumDivEdit, "10", 1, "10"},
      {kMinorDivEdit, "20", 1, "20"},       {kMinorDivEdit, "19", 1, "20"},
      {kLabelPositionEdit, "1", 1, "1"},    {kLabelPositionEdit, "0", -1, "0"},
      {kMaxPositionEdit, "0.5", 1, "0.51"}, {kLogoScaleEdit, "5", 1, "5"},
      {kLogoScaleEdit, "0.1", -1, "0.1"},   {kDiffScaleEdit, "0.3", 1, "0.4"},
      {kReadOutScaleEdit, "10", 1, "10"},   {kReadOutScaleEdit, "5", 1, "5.1"},
      {kSubGaugeScaleEdit, "2", 1, "2"},    {kUnitScaleEdit, "3", 1, "3"},
      {kUnitScaleEdit, "2.9", 1, "3"},
  };
  for (const auto& c : cases) {
    MainRun run;
    Type(run.Field(c.id)->Edit(), c.from);
    run.Field(c.id)->stepBy(c.steps);
    // The text is compared, not the value, so rounding noise from adding tenths would show: 0.3
    // plus 0.1 has to read "0.4".
    EXPECT_EQ(run.Field(c.id)->Edit()->text(), c.shown) << c.id << " from " << c.from;
    // One command comes from the typing and one from the step. The step reports even when it is
    // stopped at a limit and the value stays the same, as with 50 to 50.
    EXPECT_EQ(run.commands.sent.size(), 2u);
  }
}

TEST(CGaugeStyleDlg, CheckBoxesAndTextsApplyLive) {
  MainRun run;
  Control<QCheckBox>(run.dialog, kShowMaxTitleCheck)->click();
  Control<QCheckBox>(run.dialog, kShowUserLabelCheck)->click();
  Type(Control<QLineEdit>(run.dialog, kUserLabelEdit), "Well 9");
  // Clearing a text is an edit like any other: the empty company text is stored and accounts for
  // the fourth command.
  Type(Control<QLineEdit>(run.dialog, kCompanyEdit), "");
  EXPECT_EQ(run.commands.sent.size(), 4u);
  const GAUGESTYLE_T style = run.dialog.GetStyle();
  EXPECT_EQ(style.showMaxTitle, 1);
  EXPECT_EQ(style.showUserLabel, 1);
  EXPECT_EQ(style.userLabel, "Well 9");
  EXPECT_EQ(style.companyText, "");
  // What no control shows comes from the style handed in.
  EXPECT_EQ(style.spareColor, 0x123456u);
  EXPECT_EQ(style.name, "Main");
  EXPECT_EQ(style.logoSize(), 3u);
}

// The check box has its own setter and getter. SetShowDiff sends nothing, so the single command
// counted below comes from the click, and the style stays equal to the one loaded.
TEST(CGaugeStyleDlg, ShowDiffIsNotPartOfTheStyle) {
  MainRun run;
  run.dialog.SetShowDiff(true);
  EXPECT_TRUE(Control<QCheckBox>(run.dialog, kShowDiffCheck)->isChecked());
  Control<QCheckBox>(run.dialog, kShowDiffCheck)->click();
  EXPECT_FALSE(run.dialog.ShowDiff());
  EXPECT_EQ(run.commands.sent.size(), 1u);
  EXPECT_EQ(run.dialog.GetStyle(), SampleStyle());
}

TEST(CGaugeStyleDlg, PickersTakeWhatIsChosenAndCancelledPickersChangeNothing) {
  MainRun run;
  // The dialog opens its pickers through these replaceable functions, so the test can answer for
  // the user without a modal window. An empty optional means the picker was cancelled.
  run.dialog.runColorDialog = [](COLORREF) { return std::nullopt; };
  run.dialog.runFontDialog = [](const platform::LogFont&, COLORREF) { return std::nullopt; };
  run.dialog.runLogoFileDialog = [](const std::string&) { return std::nullopt; };
  for (int id : {kGaugeColorButton, kFontButton, kSelectLogoButton})
    Control<QPushButton>(run.dialog, id)->click();
  EXPECT_TRUE(run.commands.sent.empty());
  EXPECT_FALSE(run.dialog.Changed());

  QFont chosen("DejaVu Sans");
  chosen.setPointSize(12);
  chosen.setWeight(QFont::Bold);
  chosen.setItalic(true);
  // Each picker is handed the present value to start from. Colours are COLORREFs with red in the
  // low byte, so 0x0000FF is red and 0x00FF00 is green.
  run.dialog.runColorDialog = [](COLORREF current) {
    EXPECT_EQ(current, 0xFFFFFFu);
    return std::optional<COLORREF>(0x0000FF);
  };
  // The font is captured by reference and converted at the moment of the click, so it must still
  // be in scope when the Font button is pressed.
  run.dialog.runFontDialog = [&](const platform::LogFont&, COLORREF) {
    return std::optional<FontChoice>({NumberFontFrom(chosen), 0x00FF00});
  };
  run.dialog.runLogoFileDialog = [](const std::string& current) {
    EXPECT_EQ(current, "C:\\Logos\\rig.png");
    return std::optional<std::string>("C:\\Logos\\new.emf");
  };
  for (int id : {kGaugeColorButton, kFontButton, kSelectLogoButton})
    Control<QPushButton>(run.dialog, id)->click();
  // Three commands for six clicks: the cancelled round before added none.
  EXPECT_EQ(run.commands.sent.size(), 3u);
  EXPECT_EQ(Control<QLineEdit>(run.dialog, kLogoFileEdit)->text(), "C:\\Logos\\new.emf");
  const GAUGESTYLE_T style = run.dialog.GetStyle();
  EXPECT_EQ(style.gaugeColor, 0x0000FFu);
  EXPECT_EQ(style.numberFontColor, 0x00FF00u);
  // The height is kept as positive tenths of a point, so 12 points become 120, not a pixel height.
  EXPECT_EQ(style.numberFont.lfHeight, 120);  // a 12-point font
  EXPECT_EQ(style.numberFont.lfWeight, 700);
  EXPECT_EQ(style.numberFont.lfItalic, 1);
  EXPECT_EQ(style.numberFont.lfUnderline, 0);
  EXPECT_EQ(style.numberFont.lfCharSet, 1);
  EXPECT_EQ(style.numberFont.lfWidth, 0);
  EXPECT_EQ(style.numberFont.faceName(), "DejaVu Sans");
  EXPECT_EQ(style.logoFile, "C:\\Logos\\new.emf");
}

TEST(CGaugeStyleDlg, DefaultSettingResetsTheNumbersOnly) {
  MainRun run;
  // The label box starts checked, so this click turns it off. If the reset touched check boxes,
  // showLabel would come back as something other than 0.
  Control<QCheckBox>(run.dialog, kShowLabelCheck)->click();
  Control<QPushButton>(run.dialog, kDefaultSettingButton)->click();
  const GAUGESTYLE_T style = run.dialog.GetStyle();
  EXPECT_EQ(style.startFrom, 6.0f);
  EXPECT_EQ(style.majorDiv, 10u);
  EXPECT_DOUBLE_EQ(style.logoScale, 0.3);
  EXPECT_DOUBLE_EQ(style.labelScale, 1.5);
  EXPECT_EQ(style.readOutAngle, 6.0f);
  EXPECT_EQ(run.Field(kLogoScaleEdit)->Edit()->text(), "0.3");
  EXPECT_EQ(style.showLabel, 0);  // check boxes stay
  EXPECT_EQ(style.showMaxTitle, 0);
  EXPECT_EQ(style.companyText, "Korvane");
  // One command is for the check box and one for the reset, which reports once however many fields
  // it rewrites.
  EXPECT_EQ(run.commands.sent.size(), 2u);
}

TEST(CGaugeStyleDlg, OkTakesEveryFieldAndRefusesANumberItCannotRead) {
  // Records message boxes in place of showing them, so a refused OK does not wait for a user. It
  // is declared first and so outlives every dialog below.
  platform::ScopedRecordingPrompter prompter;
  const struct {
    int id;
    const char* text;
    const char* message;
  } cases[] = {{kMajorDivEdit, "0", "Please enter a positive integer."},
               {kMinorDivEdit, "-3", "Please enter a positive integer."},
               {kLabelScaleEdit, "1.5x", "Please enter a number."},
               {kUnitAngleEdit, "", "Please enter a number."}};
  for (const auto& c : cases) {
    prompter->clear();
    MainRun run;
    // The text is put in directly, not through Type, so it is first judged when OK, the button
    // with id 1, reads the fields.
    run.Field(c.id)->Edit()->setText(c.text);
    Control<QPushButton>(run.dialog, 1)->click();
    // A QDialog's result is 0 until it is closed with another code, so this shows that OK did not
    // accept.
    EXPECT_EQ(run.dialog.result(), 0) << c.text;
    EXPECT_EQ(prompter->texts(), std::vector<std::string>{c.message}) << c.text;
  }
  prompter->clear();
  MainRun run;
  // Live typing refuses "-1" in this same field, yet OK accepts a negative position: the two paths
  // apply different rules.
  run.Field(kLogoPositionEdit)->Edit()->setText("-0.2");  // typed without a live apply: OK takes it
  Control<QPushButton>(run.dialog, 1)->click();
  EXPECT_EQ(run.dialog.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(run.dialog.GetStyle().logoPosition, -0.2);
  EXPECT_FALSE(run.dialog.SubGaugeRequested());
  EXPECT_TRUE(prompter->texts().empty());
}

TEST(CGaugeStyleDlg, SubGaugeAppearanceClosesAsOkWithTheRequest) {
  MainRun run;
  Control<QPushButton>(run.dialog, kSubGaugeAppearanceButton)->click();
  EXPECT_EQ(run.dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(run.dialog.SubGaugeRequested());
}

TEST(CGaugeStyleDlg, SpaceNeverPressesTheFocusedButton) {
  MainRun run;
  // The dialog has to be shown, since still being visible at the end is the sign that no closing
  // button was pressed.
  run.dialog.show();
  for (int id :
       std::initializer_list<int>{kDefaultSettingButton, kPreviewButton, kSubGaugeAppearanceButton, 1, 2}) {
    auto* button = Control<QPushButton>(run.dialog, id);
    button->setFocus();
    // A Qt button normally clicks on the release that follows a press of Space, so both events are
    // sent. sendEvent does not take ownership, so they can live on the stack.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(button, &press);
    QApplication::sendEvent(button, &release);
  }
  // Default Setting would have sent a command, so the empty list covers that button.
  EXPECT_TRUE(run.commands.sent.empty());
  EXPECT_TRUE(run.dialog.isVisible());
  EXPECT_FALSE(run.dialog.SubGaugeRequested());
}

TEST(CGaugeStyleSubDlg, EditsTheSubDialsStyleAndPlacement) {
  CGaugeStyleSubDlg dialog(GaugeVariant::Heftor());
  SentCommands commands(dialog);
  GAUGESTYLE_T sub = SampleStyle();
  dialog.SetStyle(sub);
  // Scale, position and angle, in that order. They replace the placement held in the style, as the
  // checks on the result show.
  dialog.SetPlacement(0.8, 0.35, 7.5f);
  EXPECT_EQ(dialog.windowTitle(), "Sub Gauge Appearance");
  EXPECT_EQ(dialog.objectName(), "177");
  EXPECT_EQ(dialog.Field(kSubGaugeScaleEdit)->Edit()->text(), "0.8");
  EXPECT_EQ(dialog.Field(kSubGaugeAngleEdit)->Edit()->text(), "7.5");
  EXPECT_EQ(dialog.Field(kLogoScaleEdit), nullptr);  // not its control
  Type(dialog.Field(kUnitScaleEdit)->Edit(), "0.3");
  Type(dialog.Field(kMajorDivEdit)->Edit(), "4");
  // Only the two typed edits are here, so neither SetStyle nor SetPlacement sent anything. The
  // first number differs from the main dialog's 33412.
  EXPECT_EQ(commands.sent, (std::vector<std::pair<int, int>>{{33414, 0}, {33414, 0}}));
  GAUGESTYLE_T result = dialog.GetStyle();
  // Typing 0.3 yields the float nearest to it widened to double, about 0.30000001, so a comparison
  // with the double 0.3 would fail.
  EXPECT_EQ(result.unitScale, static_cast<double>(0.3f));  // held in single precision here
  EXPECT_EQ(result.majorDiv, 4u);
  EXPECT_DOUBLE_EQ(result.subGaugeScale, 0.8);
  EXPECT_DOUBLE_EQ(result.subGaugePosition, 0.35);
  EXPECT_EQ(result.companyText, "Korvane");
  EXPECT_DOUBLE_EQ(result.logoScale, 0.45);
  Control<QPushButton>(dialog, kDefaultSettingButton)->click();
  result = dialog.GetStyle();
  // Here the reset also restores the placement: scale 0.8 goes to 0.55 and angle 7.5 to 9.
  EXPECT_DOUBLE_EQ(result.subGaugeScale, 0.55);
  EXPECT_EQ(result.subGaugeAngle, 9.0f);
  EXPECT_EQ(result.majorDiv, 10u);
  EXPECT_DOUBLE_EQ(result.unitScale, 1.0);
  EXPECT_DOUBLE_EQ(result.logoScale, 0.45);  // not among its fields
  EXPECT_DOUBLE_EQ(result.labelScale, 1.25);
  CGaugeStyleSubDlg pressure(GaugeVariant::Baromix());
  SentCommands pressureCommands(pressure);
  // No style has been set on this dialog, yet a step works on its initial values and sends the
  // other variant's number.
  pressure.Field(kStartFromEdit)->stepBy(1);
  EXPECT_EQ(pressureCommands.sent.front().first, 33413);
}

// Checks only that each dialog renders to a non-null image; the look itself is not compared.
TEST(StyleDialogs, Screenshots) {
  MainRun run;
  EXPECT_FALSE(test::Screenshot(run.dialog, "appearance").isNull());
  CGaugeStyleSubDlg sub(GaugeVariant::Heftor());
  sub.SetStyle(SampleStyle());
  EXPECT_FALSE(test::Screenshot(sub, "sub_gauge_appearance").isNull());
}

}  // namespace
}  // namespace gauges

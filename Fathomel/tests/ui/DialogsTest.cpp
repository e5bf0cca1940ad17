// The settings pages and sheet, the depth dialogs, the overspeed window and
// the odometer's font and colour dialogs, offscreen by their controls.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>

#include "Fathomel/app/CKorvaneApp.h"
#include "Fathomel/document/CKorvaneDoc.h"
#include "Fathomel/ui/CSettingsSheet.h"
#include "Fathomel/ui/DepthDialogs.h"
#include "Fathomel/ui/OSpeedAlarmDlg.h"
#include "Fathomel/ui/OdometerDialogs.h"
#include "Fathomel/ui/SettingsPages.h"
#include "platform/files/WindowsPath.h"
#include "platform/hid/FakeBackend.h"
#include "platform/messagebox/Prompter.h"
#include "platform/sound/SoundSink.h"
#include "shared/widgets/CColorComboEx.h"

namespace fathomel {
namespace {

// Drives the settings pages and dialogs in process, with no user. A test builds a page or dialog,
// finds its widgets by object name through Control, changes them, and reads the outcome from the
// dialog's own accessors, so object names and captions are part of what is checked. Calling
// accept() directly stands in for OK; where a refusal must be told from an acceptance, the dialog
// is first shown with open(), because a refused one stays visible. The first-start test goes
// through a document instead, whose services call back into the test to fill in the sheet.
template <typename T>
T* Control(QWidget& parent, const char* name) {
  T* found = parent.findChild<T*>(name);
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// Gives the entries in index order, so comparing the list also pins which index stands for which
// unit.
QStringList Items(QComboBox* combo) {
  QStringList items;
  for (int k = 0; k < combo->count(); ++k) items << combo->itemText(k);
  return items;
}

// Settings that the sheet's OK can take: it refuses a scale made from 0 pulses, so the primary
// encoder gets 1000. The two alarm depths are in metres and already in ascending order, with the
// depth alarm switched on.
EncoderSettings TwoPageSettings() {
  EncoderSettings settings = EncoderSettings::Defaults();
  settings.m_primary.m_nPulsesPerRev = 1000;
  settings.m_alarms.m_aryDepths = {100.0, 200.0};
  settings.m_alarms.m_bDepthAlarm = 1;
  return settings;
}

// The second constructor argument adds the Secondary page, which takes the count from 3 tabs to 4
// and sits at index 1, ahead of Units and Alarms. Code that needs a certain page must therefore
// not rely on a fixed index.
TEST(SettingsSheetTest, PagesAndCaptions) {
  CSettingsSheet one(TwoPageSettings(), false);
  EXPECT_EQ(one.windowTitle(), "Fathomel Settings");
  ASSERT_EQ(one.Tabs()->count(), 3);
  CSettingsSheet two(TwoPageSettings(), true);
  ASSERT_EQ(two.Tabs()->count(), 4);
  EXPECT_EQ(two.Tabs()->tabText(0), "Primary");
  EXPECT_EQ(two.Tabs()->tabText(1), "Secondary");
  EXPECT_EQ(two.Tabs()->tabText(2), "Units");
  EXPECT_EQ(two.Tabs()->tabText(3), "Alarms");
  two.OpenAt(kPageAlarms);
  EXPECT_EQ(two.Tabs()->currentIndex(), 3) << "pages are found by what they hold";
}

TEST(SettingsSheetTest, EncoderPageTextsAndLineSizeRule) {
  OEncoderPage page(TwoPageSettings().m_primary);
  EXPECT_EQ(Items(Control<QComboBox>(page, "minimumDepthUnit")), QStringList({"meter", "feet"}));
  EXPECT_EQ(Items(Control<QComboBox>(page, "lineSizeUnit")), QStringList({"mm", "cm", "inch"}));
  EXPECT_EQ(Items(Control<QComboBox>(page, "wheelSizeUnit")), QStringList({"meter", "feet", "cm", "inch"}));
  EXPECT_EQ(Items(Control<QComboBox>(page, "ltuSpeed")), QStringList({"NoSample", "Low", "Medium", "High"}));
  auto* straight = Control<QCheckBox>(page, "straightLine");
  EXPECT_EQ(straight->text(), "S&traight line counter");
  auto* line = Control<QLineEdit>(page, "lineSize");
  // The page has to start as a straight line. Otherwise the click below would switch the option on
  // instead of off, and the two checks of the line size box would look at the wrong states.
  ASSERT_TRUE(straight->isChecked());
  EXPECT_FALSE(line->isEnabled());
  straight->click();
  EXPECT_TRUE(line->isEnabled());
}

// Every label with a mnemonic has its buddy, so none shows a literal "&".
TEST(SettingsSheetTest, EncoderPageLabelsHaveTheirBuddies) {
  OEncoderPage page(TwoPageSettings().m_primary);
  const struct {
    const char* label;
    const char* buddy;
  } cases[] = {{"&Pulse/Rev", "pulses"},
               {"&Minimum Depth", "minimumDepth"},
               {"&Size", "wheelSize"},
               {"&Wear Factor", "wearFactor"}};
  // QLabel::text() returns the text as it was set, ampersand included, so the table spells the
  // labels with their mnemonic marks.
  for (const auto& c : cases) {
    const QLabel* found = nullptr;
    for (const QLabel* label : page.findChildren<QLabel*>()) {
      if (label->text() == c.label) found = label;
    }
    // Both pointers are asserted before the name is compared, so a missing label or buddy ends the
    // test with the label's text and not with a null access.
    ASSERT_NE(found, nullptr) << c.label;
    ASSERT_NE(found->buddy(), nullptr) << c.label;
    EXPECT_EQ(found->buddy()->objectName(), c.buddy) << c.label;
  }
}

TEST(SettingsSheetTest, OkWritesEveryPageAndRefusesAnUnusableScale) {
  CSettingsSheet sheet(TwoPageSettings(), true);
  // Widgets are looked up inside one page and not from the sheet, because both encoder pages hold
  // a box named "pulses" and a search from the sheet would return just one of them.
  QWidget* secondary = sheet.Tabs()->widget(1);
  Control<QLineEdit>(*secondary, "pulses")->setText("360");
  Control<QAbstractButton>(*secondary, "diameter")->click();
  QWidget* units = sheet.Tabs()->widget(2);
  Control<QComboBox>(*units, "depthUnit")->setCurrentIndex(1);
  Control<QLineEdit>(*units, "depthDecimals")->setText("2");
  QWidget* primary = sheet.Tabs()->widget(0);
  Control<QLineEdit>(*primary, "pulses")->setText("0");
  // open() shows the sheet without blocking, so the test can go on and use isVisible() to see
  // whether accept() closed it.
  sheet.open();
  sheet.accept();
  EXPECT_TRUE(sheet.isVisible()) << "0 pulses give no scale";
  EXPECT_EQ(sheet.Tabs()->currentIndex(), 0);
  // Text that is no number is refused in the same way as 0; the sheet stays open with the other
  // pages' edits kept for the next try.
  Control<QLineEdit>(*primary, "pulses")->setText("abc");
  sheet.accept();
  EXPECT_TRUE(sheet.isVisible());
  Control<QLineEdit>(*primary, "pulses")->setText("1200");
  sheet.accept();
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  // Read after the accepted OK: the values typed on the secondary and units pages before the two
  // refusals must have survived them.
  const EncoderSettings& taken = sheet.Settings();
  EXPECT_EQ(taken.m_primary.m_nPulsesPerRev, 1200u);
  EXPECT_EQ(taken.m_secondary.m_nPulsesPerRev, 360u);
  EXPECT_EQ(taken.m_secondary.m_nWheelSizeKind, 1);
  EXPECT_EQ(taken.m_units.m_nDepthUnit, 1u);
  EXPECT_EQ(taken.m_units.m_nDepthDecimals, 2);
}

// A first start (no encoder file) runs the sheet the program runs: its OK
// applies and saves the settings once.
TEST(SettingsSheetTest, AFirstStartAppliesAndSavesTheSheetOnce) {
  // The folders must exist for the save to succeed, and the encoder file must be absent, since its
  // absence is what makes OnNewDocument() ask for the settings.
  CKorvaneApp::CreateFolders();
  std::filesystem::remove(
      platform::nativePath("C:\\Vessikon\\Korvane\\Calibration\\Fathomel\\Fathomel.Encoder"));
  platform::ScopedRecordingPrompter prompter;
  platform::hid::FakeBackend backend{std::vector<std::shared_ptr<platform::hid::ScriptedHidDevice>>{}};
  std::vector<std::string> lines;
  // The services are needed to construct the document, yet their callback needs the document. It
  // captures this pointer by reference, and the pointer is filled in after construction and before
  // OnNewDocument() can run the sheet.
  CKorvaneDoc* document = nullptr;
  DocumentServices services;
  services.backend = &backend;
  services.logger.loggerExists = [] { return false; };
  services.log = [&lines](const std::string& line) { lines.push_back(line); };
  services.runSettingsSheet = [&document] {
    return RunSettingsSheet(
        *document, -1,
        [](QDialog& sheet) {
          // Takes the place of the modal loop: it types a wheel size, presses OK and hands back
          // the result, so nothing waits for a user. The pulse count is left as the sheet offers
          // it.
          sheet.findChild<QLineEdit*>("wheelSize")->setText("0.5");
          sheet.accept();
          return sheet.result();
        },
        nullptr);
  };
  CKorvaneDoc doc(services);
  document = &doc;
  // Before the first start the document holds 0 pulses. The 500 found at the end therefore came
  // with the start and its sheet, not from construction.
  ASSERT_EQ(doc.Settings().m_primary.m_nPulsesPerRev, 0u);
  ASSERT_TRUE(doc.OnNewDocument());
  doc.OnCloseDocument();
  // Counted after OnCloseDocument(), so a second save on closing would fail the test too. Just the
  // start of the line is compared, which leaves the rest of the message free to change.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.rfind("Successfully saved Encoder File", 0) == 0;
                          }),
            1);
  EXPECT_EQ(doc.Settings().m_primary.m_nPulsesPerRev, 500u);
  EXPECT_EQ(doc.Settings().m_primary.m_dWheelSize, 0.5);
  // The scale is the distance for one pulse: the travel of one wheel turn divided by its 500
  // pulses.
  EXPECT_NEAR(doc.Primary().m_dScale, doc.Settings().m_primary.GetDistancePerRev() / 500, 1e-15)
      << "the sheet's values are applied";
}

TEST(SettingsSheetTest, UnitsPageKeepsMetresPerHour) {
  UnitsPageData data;
  // The combo box has three entries, indices 0 to 2, so unit 3 has none to select. TakeControls()
  // must leave the stored 3 alone and not replace it with whatever index the box reports.
  data.m_nSpeedUnit = 3;  // reached only by cycling
  OUnitsPage page(data);
  EXPECT_EQ(Items(Control<QComboBox>(page, "speedUnit")), QStringList({"m/min", "ft/hr", "ft/min"}));
  ASSERT_TRUE(page.TakeControls(data));
  EXPECT_EQ(data.m_nSpeedUnit, 3u);
}

TEST(SettingsSheetTest, AlarmsPageListInOrderAndInTheChosenUnit) {
  AlarmsPageData data = TwoPageSettings().m_alarms;
  data.m_nDepthUnit = 0;
  OAlarmsPage page(data);
  auto* list = Control<QListWidget>(page, "depthList");
  auto* typed = Control<QLineEdit>(page, "newDepth");
  const auto entries = [list] {
    QStringList texts;
    for (int k = 0; k < list->count(); ++k) texts << list->item(k)->text();
    return texts;
  };
  EXPECT_EQ(entries(), QStringList({"100.00", "200.00"}));
  // Starting from 100 and 200, the depths 150, 50 and 250 are put in their sorted places. 100.001
  // adds nothing, as it counts as the 100.00 already listed, and "deep" adds nothing because it is
  // no number.
  for (const char* depth : {"150", "100.001", "50", "250", "deep"}) {
    typed->setText(depth);
    page.OnAddDepth();
  }
  EXPECT_EQ(entries(), QStringList({"50.00", "100.00", "150.00", "200.00", "250.00"}));
  // Rows 0 and 4 hold 50 and 250. With two rows selected, taking out the first shifts the other to
  // row 3, so a removal that kept using the old row numbers would miss it.
  list->item(0)->setSelected(true);
  list->item(4)->setSelected(true);
  page.OnRemoveDepths();
  EXPECT_EQ(entries(), QStringList({"100.00", "150.00", "200.00"}));
  // Changing the unit rewrites the entries but not the depths behind them: 100 m times 3.28084
  // shows as 328.08 feet.
  Control<QComboBox>(page, "alarmDepthUnit")->setCurrentIndex(1);
  EXPECT_EQ(entries(), QStringList({"328.08", "492.13", "656.17"}));
  Control<QComboBox>(page, "alarmSpeedUnit")->setCurrentIndex(2);
  Control<QLineEdit>(page, "speedLimit")->setText("10");
  ASSERT_TRUE(page.TakeControls(data));
  ASSERT_EQ(data.m_aryDepths.size(), 3u);
  // The tolerance allows for a depth rebuilt from its two-decimal text: 328.08 feet is 99.9988 m.
  EXPECT_NEAR(data.m_aryDepths[0], 100.0, 0.01);
  double limit = 0;
  data.GetSpeedAlarm(limit);
  // The limit was typed as 10 with the third speed unit chosen and comes back converted: 10 ft/min
  // times 0.3048 is 3.048 m/min.
  EXPECT_DOUBLE_EQ(limit, 3.048);

  list->selectAll();
  page.OnRemoveDepths();
  ASSERT_TRUE(page.TakeControls(data));
  EXPECT_EQ(data.m_bDepthAlarm, 0u) << "an empty list switches the depth alarm off";
}

TEST(SelectEncoderTest, NoChoiceUntilARadioIsClicked) {
  OSelectEncoderDlg dialog;
  EXPECT_EQ(dialog.windowTitle(), "Select Encoder");
  // -1 means that no radio has been clicked, which a caller must tell apart from the 1 of the
  // secondary encoder.
  EXPECT_EQ(dialog.Choice(), -1);
  Control<QAbstractButton>(dialog, "secondaryEncoder")->click();
  EXPECT_EQ(dialog.Choice(), 1);
  EXPECT_EQ(Control<QAbstractButton>(dialog, "primaryEncoder")->text(), "&Primary Encoder");
}

TEST(CalibrationDlgTest, BackwardsRunGivesReverseAndAPositiveCount) {
  std::int32_t raw = 1000;
  // The dialog gets its counter through this function, so the test moves the encoder by assigning
  // to raw. The second argument preselects the unit at that index.
  CCalibrationDlg dialog([&raw] { return raw; }, 1);
  EXPECT_EQ(Control<QComboBox>(dialog, "1031")->currentIndex(), 1);
  auto* counts = Control<QLabel>(dialog, "1103");
  EXPECT_EQ(counts->text(), "Press Start");
  EXPECT_EQ(counts->font().pixelSize(), 30);
  auto* start = Control<QPushButton>(dialog, "1102");
  auto* ok = Control<QPushButton>(dialog, "1");
  start->click();
  EXPECT_EQ(start->text(), "Stop");
  EXPECT_FALSE(ok->isEnabled());
  raw = 400;
  // The tick is called by hand. The count is the present reading less the one at Start: 400 - 1000
  // = -600.
  dialog.OnTimer();
  EXPECT_EQ(counts->text(), "-600");
  start->click();
  EXPECT_TRUE(ok->isEnabled());
  Control<QLineEdit>(dialog, "1100")->setText("2.5");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The sign of the run is split off: the direction goes into IsReverse() and PulseCount() stays
  // positive, while Counts() keeps the signed -600.
  EXPECT_TRUE(dialog.IsReverse());
  EXPECT_EQ(dialog.PulseCount(), 600u);
  EXPECT_EQ(dialog.Counts(), -600);
  EXPECT_EQ(dialog.Distance(), 2.5);
  EXPECT_EQ(dialog.Unit(), 1);
}

TEST(CalibrationDlgTest, NoPulsesOrNoDistanceIsRefused) {
  std::int32_t raw = 5;
  CCalibrationDlg dialog([&raw] { return raw; }, -1);
  auto* start = Control<QPushButton>(dialog, "1102");
  // Start and Stop with raw unchanged at 5 give a run of 0 pulses, from which no scale could be
  // worked out.
  start->click();
  start->click();
  dialog.open();
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible()) << "no pulses";
  start->click();
  // A second run on the same dialog: 505 - 5 gives the 500 pulses checked at the end, so a refusal
  // does not spoil later runs.
  raw = 505;
  dialog.OnTimer();
  start->click();
  Control<QLineEdit>(dialog, "1100")->setText("0");
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible()) << "no distance";
  Control<QLineEdit>(dialog, "1100")->setText("1");
  dialog.accept();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.PulseCount(), 500u);
  EXPECT_FALSE(dialog.IsReverse());
}

TEST(ChangeDepthDlgTest, ButtonsAndTexts) {
  CChangePrimaryDlg chooser("12.50");
  EXPECT_EQ(chooser.windowTitle(), "Change Depth");
  const struct {
    const char* id;
    const char* text;
    int choice;
  } buttons[] = {{"1105", "Encoder", 1},
                 {"1106", "Units", 2},
                 {"1107", "Alarms", 3},
                 {"1112", "Change Primary Depth", 4},
                 {"1113", "Change Secondary Depth", 5}};
  for (const auto& b : buttons) {
    // A new dialog for each row, because a click closes it. The result is Rejected for these
    // buttons as well, so a caller has to read Choice() to learn what was pressed.
    CChangePrimaryDlg dialog("12.50");
    auto* button = Control<QPushButton>(dialog, b.id);
    EXPECT_EQ(button->text(), b.text);
    button->click();
    EXPECT_EQ(dialog.Choice(), b.choice);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
  // The dialog on which nothing was clicked still reports 0, which none of the buttons uses.
  EXPECT_EQ(chooser.Choice(), 0);
  CChangeSecondaryDlg secondary("5.00", "1.00", false);
  EXPECT_TRUE(Control<QLineEdit>(secondary, "1007")->isEnabled());
  EXPECT_FALSE(Control<QLineEdit>(secondary, "1110")->isEnabled());
}

TEST(SpeedAlarmDlgTest, RedTextAndASoundEverySecond) {
  platform::RecordingSoundSink sound;
  OSpeedAlarmDlg window(sound);
  EXPECT_EQ(window.windowTitle(), "Over Speed Alert");
  window.SetText("Speed Exceeded 10.00m/min");
  window.Show();
  EXPECT_TRUE(window.IsVisible());
  EXPECT_TRUE(window.IsSounding());
  const QImage& back = window.BackBuffer();
  ASSERT_FALSE(back.isNull());
  // Counts pure red pixels only, so blended glyph edges are left out. The low threshold keeps the
  // check independent of the font's exact shapes.
  int red = 0;
  for (int y = 0; y < back.height(); ++y) {
    for (int x = 0; x < back.width(); ++x) red += back.pixelColor(x, y) == QColor(255, 0, 0) ? 1 : 0;
  }
  EXPECT_GT(red, 100);
  EXPECT_EQ(back.pixelColor(0, 0), QColor(Qt::white));
  // Ticks are called directly, so the test need not wait for seconds to pass. After Show() and
  // three ticks the list holds four entries, the named sound and the tone in turn, and their order
  // is compared too.
  window.OnTimer();
  window.OnTimer();
  window.OnTimer();
  const std::vector<platform::RecordingSoundSink::Played> expected = {
      {"KorvaneOverspeedAlarm", 0, 0}, {"", 2500, 500}, {"KorvaneOverspeedAlarm", 0, 0}, {"", 2500, 500}};
  EXPECT_EQ(sound.played(), expected);
  window.Hide();
  EXPECT_FALSE(window.IsVisible());
  EXPECT_FALSE(window.IsSounding());
}

TEST(OdometerDialogsTest, ColorsAndFontChoices) {
  // The third colour is deliberately not taken from the combo's table, to see what the dialog
  // shows for a value it cannot offer.
  const std::array<std::uint32_t, 4> colors = {korvane::CColorComboEx::ColorAt(3),
                                               korvane::CColorComboEx::ColorAt(5), 0x123456,
                                               korvane::CColorComboEx::ColorAt(7)};
  COdoColorsDlg dialog(colors);
  EXPECT_EQ(dialog.windowTitle(), "Odometer Colors");
  const std::array<std::uint32_t, 4> shown = dialog.Colors();
  EXPECT_EQ(shown[0], colors[0]);
  EXPECT_EQ(shown[2], 0u) << "a colour outside the table selects black";
  // The control named 1117 edits the last of the four colours, index 3.
  Control<korvane::CColorComboEx>(dialog, "1117")->setCurrentIndex(1);
  EXPECT_EQ(dialog.Colors()[3], korvane::CColorComboEx::ColorAt(1));

  platform::LogFont font;
  font.setFaceName("Arial");
  // The last argument opens the dialog in odometer style, so the click on that box further down
  // turns the style off and frees the colour choice.
  OMyFontDialog fonts(font, 0, true);
  EXPECT_EQ(Control<QLabel>(fonts, "sample")->text(), "12345.88");
  auto* color = Control<korvane::CColorComboEx>(fonts, "color");
  EXPECT_FALSE(color->isEnabled()) << "odometer style has no text colour";
  Control<QCheckBox>(fonts, "odometer")->click();
  EXPECT_TRUE(color->isEnabled());
  Control<QCheckBox>(fonts, "bold")->setChecked(true);
  const platform::LogFont chosen = fonts.ChosenFont();
  EXPECT_EQ(chosen.lfWeight, 700);
  // A LOGFONT face name has 32 places including the closing zero, which leaves at most 31
  // characters; the last place must hold the zero.
  EXPECT_LE(chosen.faceName().size(), 31u);
  EXPECT_EQ(chosen.lfFaceName[31], '\0');
  EXPECT_FALSE(fonts.IsOdometerStyle());
}

}  // namespace
}  // namespace fathomel

// The operator's units: factors and captions per quantity, the Units
// dialog, and what a new choice does to the entries and the text output.
#include <QComboBox>
#include <QLabel>

#include "Scrivo/core/LoggerCore.h"
#include "Scrivo/tests/maindialog/DialogFixture.h"
#include "Scrivo/ui/CDlgUnits.h"
#include "Scrivo/units/LoggerUnits.h"
#include "platform/files/WindowsPath.h"

namespace scrivo::test {
namespace {

// The value is fixed at 1.0, so what DisplayValue returns for such an entry is the factor of the
// chosen unit itself.
DATASETTINGS_T Entry(int kind, const std::string& label, const std::string& flowLabel = {}) {
  DATASETTINGS_T e;
  e.nKind = kind;
  e.strLabel = label;
  e.strFlowLabel = flowLabel;
  e.dValue = 1.0;
  return e;
}

// Each row runs one entry through the whole path: the selection gives the factors, the factors go
// into the entry, and the displayed value and caption are read back from it.
TEST(LoggerUnits, FactorsAndCaptionsOfEveryQuantity) {
  struct Case {
    int kind;
    Quantity quantity;
    int selection;
    double shown;  // a base value of 1.0 in that unit
    const char* caption;
  };
  // The values fix the base units: 1.0 tension shows as 4.448 N, so it is held in pounds-force,
  // and 1.0 speed as 3.28 ft/min, so in metres a minute. Temperature also has an offset: 1.0 x 1.8
  // + 32 = 33.8. The degree captions are split into two literals because a hex escape takes every
  // hex digit after it, and C and F are hex digits.
  const Case cases[] = {
      {2, Quantity::Depth, 1, 3.28083989501, "Depth(feet)"},
      {3, Quantity::Speed, 1, 196.850390701, "Speed(ft/hr)"},
      {3, Quantity::Speed, 2, 3.28083989501, "Speed(ft/min)"},
      {4, Quantity::Tension, 1, 4.44822161526, "Tension(N)"},
      {18, Quantity::Tension, 4, 0.00000444822161526, "Tension(MN)"},
      {5, Quantity::Pressure, 1, 0.06894757293, "Pressure(bar)"},
      {17, Quantity::Pressure, 3, 0.006894757293, "Pressure(MPa)"},
      {7, Quantity::Temperature, 0, 1.0,
       "Temperature(\xB0"
       "C)"},
      {10, Quantity::Temperature, 1, 33.8,
       "Temperature(\xB0"
       "F)"},
      {13, Quantity::Volume, 0, 1000.0, "Volume(L)"},
      {14, Quantity::Volume, 5, 35.314666721488585, "Volume(ft3)"},
      {11, Quantity::FlowRateTime, 0, 86400.0 * 1.0, "Rate(m3/d)"},
      {12, Quantity::FlowRateTime, 2, 60.0, "Rate(m3/m)"},
      {15, Quantity::LineThickness, 3, 0.039370079, "Filumet(in)"},
      {16, Quantity::Tach, 0, 1.0 / 60.0, "Tach(rps)"},
      {16, Quantity::Tach, 1, 1.0, "Tach(rpm)"},
  };
  for (const Case& c : cases) {
    UnitSelections selections;
    selections.volume = 1;  // m3: the rate rows show the time factor alone
    // Written after the m3 default, so that the volume rows replace it with their own choice.
    SelectionOf(selections, c.quantity) = c.selection;
    // The entry gets only the text before the bracket, such as "Depth" from "Depth(feet)", so the
    // unit in the result must come from ChannelLabel.
    std::vector<DATASETTINGS_T> entries{
        Entry(c.kind, std::string(c.caption).substr(0, std::string(c.caption).find('(')))};
    ApplyUnitsToChannels(entries, selections, ApplyUnitFactors(selections));
    EXPECT_EQ(entries[0].nUnit, c.selection) << c.caption;
    // The tolerance is relative because the values run from 0.0000044 to 86400. A fixed 1e-9 would
    // let the MN row be off by about 0.02 percent.
    EXPECT_NEAR(DisplayValue(entries[0], selections), c.shown, 1e-9 * c.shown) << c.caption;
    EXPECT_EQ(ChannelLabel(entries[0], selections), c.caption);
  }
}

// The tach device gives rpm: one count a period at the default factor 100.
TEST(LoggerUnits, TachShowsTheDevicesRpmAsRpmOrRps) {
  DATASETTINGS_T tach = Entry(16, "Tach");
  // 100 / 0.050173782015 is 1993.07 and already in rpm: unit 1 leaves it as it is, unit 0 divides
  // it by 60 to 33.218.
  tach.dValue = 100.0 / 0.050173782015;
  for (int unit : {0, 1}) {
    UnitSelections selections;
    selections.tach = unit;
    std::vector<DATASETTINGS_T> entries{tach};
    ApplyUnitsToChannels(entries, selections, ApplyUnitFactors(selections));
    EXPECT_NEAR(DisplayValue(entries[0], selections), unit == 1 ? 1993.07 : 33.218, 0.01) << unit;
  }
}

TEST(LoggerUnits, FlowLabelsVolumeAndRateInFt3PerMinute) {
  UnitSelections selections;
  selections.volume = 5;        // ft3
  selections.flowRateTime = 2;  // min
  // Three label forms: a flow label goes in brackets before the unit, a rate combines the volume
  // and time units, and kind 0 gives an empty caption although its label is set.
  std::vector<DATASETTINGS_T> entries{Entry(13, "Volume", "Mud"), Entry(11, "Rate"), Entry(0, "Date")};
  ApplyUnitsToChannels(entries, selections, ApplyUnitFactors(selections));
  EXPECT_EQ(ChannelLabel(entries[0], selections), "Volume(Mud)(ft3)");
  EXPECT_NEAR(DisplayValue(entries[0], selections), 35.31, 0.005);
  // A rate takes both factors: 60 for the minute times 35.3147 for ft3, about 2118.9.
  EXPECT_NEAR(DisplayValue(entries[1], selections), 60 * 35.314666721488585, 1e-9);
  EXPECT_EQ(ChannelLabel(entries[1], selections), "Rate(ft3/m)");
  EXPECT_EQ(ChannelLabel(entries[2], selections), "");
  selections.volume = 99;  // a damaged selection: the last unit of the list
  EXPECT_EQ(ApplyUnitFactors(selections).volume, 35.314666721488585);
}

TEST(CDlgUnits, TheFlowRateUnitFollowsTheVolumeAndTimeLists) {
  CDlgUnits dialog;
  dialog.List(Quantity::Volume)->setCurrentIndex(3);
  dialog.List(Quantity::FlowRateTime)->setCurrentIndex(1);
  EXPECT_EQ(dialog.FlowRateUnit(), "USG/hr");
  // The label on the dialog must follow the lists as they change, without the dialog being run or
  // accepted.
  EXPECT_EQ(dialog.findChild<QLabel*>("1044")->text(), "USG/hr");
  // List positions are the stored selections, so Fahrenheit has to stay at index 1, the selection
  // that gives 33.8 above.
  EXPECT_EQ(dialog.findChild<QComboBox*>("1039")->itemText(1), QString::fromUtf8("°F"));
}

// A unit change restarts the text output only when one of its columns shows that unit.
TEST_F(DialogFixture, UnitsChangedOnlyForAColumnOfTheChangedUnit) {
  struct Case {
    std::vector<std::uint32_t> columns;
    Quantity changed;
    bool restarts;
  };
  // Columns hold entry kinds. Kind 11 is a rate, which is scaled by the volume unit too, so a new
  // volume unit restarts the output. Kind 13 is a plain volume and does not depend on the time
  // unit.
  const Case cases[] = {
      {{0, 1, 2, 4}, Quantity::Pressure, false}, {{0, 1, 5}, Quantity::Pressure, true},
      {{0, 1, 11}, Quantity::Volume, true},      {{0, 1, 13}, Quantity::FlowRateTime, false},
      {{0, 1}, Quantity::Depth, false},
  };
  for (const Case& c : cases) {
    int restarts = 0;
    LoggerCore::Services services = Services().core;
    services.eventLog = events.sink();
    services.outputs.restartTextThread = [&] { ++restarts; };
    LoggerCore core(services);
    core.LoadSettings();
    core.Settings().text.recordText = 1;
    core.Settings().text.outputKinds = c.columns;
    // The event lines belong to the fixture and pile up over the rows, so only the difference
    // counts.
    const int before = events.count(LoggerCore::kUnitsChangedEvent);
    UnitSelections chosen = core.Units();
    SelectionOf(chosen, c.changed) = 1;
    core.OnUnitsChosen(chosen);
    EXPECT_EQ(restarts, c.restarts ? 1 : 0);
    EXPECT_EQ(events.count(LoggerCore::kUnitsChangedEvent) - before, c.restarts ? 1 : 0);
    // The choice is saved whether or not the output restarts: the first row expects pressure 1 in
    // the settings with no restart.
    EXPECT_EQ(SavedSettings().units.pressure, c.changed == Quantity::Pressure ? 1u : 0u);
    core.Shutdown();
    // Each row must start from default settings. With the first row's file left in place, pressure
    // would already be 1 in the second row and choosing it again would change nothing.
    std::filesystem::remove(platform::nativePath(kSettingsFilePath));
  }
}

TEST_F(DialogFixture, TheUnitsCommandAppliesTheChoiceToCaptionsAndCancelChangesNothing) {
  CScrivo3Dlg dialog(Services());
  dialog.OnInitDialog();
  {
    // The answer has to exist before OnUnits is called, since OnUnits returns only when the dialog
    // has ended. The inner scope drops it before the next answer is set up.
    ModalAnswer cancel;
    dialog.OnUnits();
  }
  EXPECT_EQ(dialog.findChild<QLabel*>("1001")->text(), "Depth(meter)");
  ModalAnswer feet([](QDialog& units) {
    units.findChild<QComboBox*>("1043")->setCurrentIndex(1);
    units.accept();
  });
  dialog.OnUnits();
  EXPECT_EQ(dialog.findChild<QLabel*>("1001")->text(), "Depth(feet)");
  EXPECT_EQ(SavedSettings().units.depth, 1u);
}

}  // namespace
}  // namespace scrivo::test

// The report's unit classes: conversions between base and chosen units, and captions.
#include <gtest/gtest.h>

#include <memory>

#include "KRReport/units/CGraphData.h"

namespace krreport::units {
namespace {

// Checks the quantity classes against fixed numbers, mostly through calls that take a unit index.
// One table drives the two-way conversions through CGraphData pointers; the later tests take the
// current unit, elapsed time, captions and the unit lists in turn. The index ties these together:
// the same number picks a conversion, a caption and an entry of m_aryUnits. An index past the end
// of a list is a tested input, not an error.
TEST(UnitConversions, EachUnitConvertsBothWays) {
  struct Case {
    std::unique_ptr<CGraphData> quantity;
    int unit;
    double base;
    double inUnit;
  };
  Case cases[] = {
      {std::make_unique<CDepth>(), 1, 1.0, 3.280839895013123},
      {std::make_unique<CDepth>(), 5, 1.0, 3.280839895013123},  // two units: any nonzero index is feet
      {std::make_unique<CTemperature>(), 1, 100.0, 212.0},
      {std::make_unique<CTemperature>(), 7, 100.0, 212.0},
      {std::make_unique<CRate>(), 0, 1.0, 60000.0},
      {std::make_unique<CRate>(), 15, 2.5, 2.5},
      {std::make_unique<CRate>(), 16, 2.5, 2.5},
      {std::make_unique<CRate>(), 6, 0.00454609 / 60.0, 1.0},
      {std::make_unique<CVolume>(), 2, 1.0, 1000000.0},
      {std::make_unique<CVolume>(), 3, 1.0, 1000000.0},
      {std::make_unique<CVolume>(), 8, 1.0, 61023.74409473229},
      {std::make_unique<CTension>(), 1, 1.0, 4.44822161525},
      {std::make_unique<CTension>(), 3, 1.0, 444.822161525},
      {std::make_unique<CPressure>(), 2, 1.0, 0.0689475729},
      {std::make_unique<CSpeed>(), 3, 1.0, 60.0 / 0.3048},
      {std::make_unique<CFrequency>(), 2, 3000000.0, 3.0},
      {std::make_unique<CTachUnits>(), 1, 120.0, 2.0},
      {std::make_unique<CVoltage>(), 1, 1.5, 1500.0},
      {std::make_unique<CGraphData>(), 3, 7.0, 7.0},
  };
  for (Case& c : cases) {
    // The name is UTF-16 and is narrowed character by character, which keeps it readable only for
    // ASCII names.
    SCOPED_TRACE(testing::Message() << std::string(c.quantity->m_strName.begin(), c.quantity->m_strName.end())
                                    << " unit " << c.unit);
    EXPECT_DOUBLE_EQ(c.quantity->FromBase(c.base, c.unit), c.inUnit);
    EXPECT_DOUBLE_EQ(c.quantity->ToBase(c.inUnit, c.unit), c.base);
    // The cast has already rounded the input to float, so this result is compared at float
    // precision.
    EXPECT_FLOAT_EQ(c.quantity->FromBase(static_cast<float>(c.base), c.unit), static_cast<float>(c.inUnit));
  }
}

TEST(UnitConversions, TheCurrentUnitDrivesTheOneArgumentForms) {
  CTension tension;
  // Index 4 is kN in the tension list, so 1 lbF reads as 0.00444822161525 without an index being
  // passed.
  tension.m_nUnit = 4;
  EXPECT_DOUBLE_EQ(tension.ToBase(0.00444822161525), 1.0);
  EXPECT_DOUBLE_EQ(tension.FromBase(1.0), 0.00444822161525);
}

TEST(UnitConversions, ElapsedTimeTakesTicksAndGivesSeconds) {
  CTimeUnits time;
  // At 10,000,000 ticks a second, 3600 seconds of ticks make one hour, unit 2.
  EXPECT_DOUBLE_EQ(time.FromTicks(3600LL * 10000000LL, 2), 1.0);
  EXPECT_DOUBLE_EQ(time.FromBase(3600.0 * 10000000.0, 1), 60.0);
  EXPECT_DOUBLE_EQ(CTimeUnits::FromSeconds(90.0, 1), 1.5);
  EXPECT_DOUBLE_EQ(CTimeUnits::ToSeconds(2.0, 3), 172800.0);
  EXPECT_DOUBLE_EQ(CTimeUnits::FromSeconds(90.0, 9), 90.0);
  // ToBase gives seconds although FromBase above takes ticks, so for elapsed time the two are not
  // inverses.
  EXPECT_DOUBLE_EQ(time.ToBase(1.5, 1), 90.0);
}

TEST(UnitCaptions, CaptionsNameTheUnitOrTheQuantityAlone) {
  CVoltage voltage;
  EXPECT_EQ(voltage.GetCaption(2), u"VOLTAGE");
  EXPECT_EQ(voltage.GetCaption(1), u"VOLTAGE (mV)");
  EXPECT_EQ(voltage.GetUnitSuffix(0), u" (V)");
  EXPECT_EQ(voltage.GetUnitInParens(1), u"(mV)");
  EXPECT_EQ(voltage.GetUnitName(2), u"");
  // Past the end the name is empty, but a negative index throws.
  EXPECT_THROW(voltage.GetUnitName(-1), std::out_of_range);
  CRate rate(u"Mud Flow");
  EXPECT_EQ(rate.GetCompactCaption(0), u"MudFlow(L/min)");
  EXPECT_EQ(rate.GetCompactCaption(16), u"MudFlow");
  EXPECT_EQ(rate.GetCaption(11), u"Mud Flow (bbls/day)");
  CGraphData none(u"Tach Count");
  EXPECT_EQ(none.m_nUnitCount, 0);
  EXPECT_EQ(none.GetCaption(0), u"Tach Count");
}

TEST(UnitCaptions, EveryListKeepsItsStoredOrder) {
  // Conversions go by position, 1 for N and 4 for kN, so reordering a list would relabel converted
  // values.
  EXPECT_EQ(CTension().m_aryUnits, (std::vector<std::u16string>{u"lbF", u"N", u"daN", u"cN", u"kN", u"MN"}));
  EXPECT_EQ(CVolume().m_aryUnits.at(6), u"barrel");
  EXPECT_EQ(CRate().m_nUnitCount, 16);
  EXPECT_EQ(CRate().m_aryUnits.at(2), u"L/day x 100");
  EXPECT_EQ(CSpeed().m_aryUnits.at(2), u"ft/min");
  EXPECT_EQ(CTimeUnits().m_strName, u"ELAPSED");
  // After the name come m_nSecond and then m_nUnit; swapping the two integers would still compile.
  CPressure custom(u"Casing", 4, 2);
  EXPECT_EQ(custom.m_nUnit, 2);
  EXPECT_EQ(custom.m_nSecond, 4);
  EXPECT_EQ(custom.GetCaption(custom.m_nUnit), u"Casing (bar)");
}

}  // namespace
}  // namespace krreport::units

/*
 * Checks the elapsed time, temperature and volume quantities and their shared CDataAttribute
 * behaviour against tables of literal ids, labels and factors. Each quantity turns a value in a
 * given unit into a base unit and back, so conversions between two units pass through that base.
 * The first two tests walk tables of units and of freshly constructed objects, the third traces
 * single conversions, and the last pins what happens for ids and indexes outside a quantity's own
 * table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "shared/units/CElapsedTime.h"
#include "shared/units/CTemperature.h"
#include "shared/units/CVolume.h"

namespace korvane {
namespace {

TEST(UnitClasses, UnitsIdsLabelsAndConversions) {
  const CElapsedTime time;
  const CTemperature temperature;
  const CVolume volume;
  struct Case {
    const CDataAttribute* quantity;
    int index;
    const char* label;
    std::uint32_t id;
    double oneUnitInBase;  // ToBase(id, 1)
  };
  const Case cases[] = {
      {&time, 0, "Time (sec)", 64, 1.0},
      {&time, 1, "Time (min)", 65, 60.0},
      {&time, 2, "Time (hr)", 66, 3600.0},
      {&time, 3, "Time (day)", 67, 86400.0},
      {&temperature, 0,
       "Temperature (\xB0"
       "C)",
       51, 1.0},
      {&temperature, 1,
       "Temperature (\xB0"
       "F)",
       52, -17.0 - 2.0 / 9.0},
      {&volume, 0, "Volume (L)", 113, 0.001},
      {&volume, 1, "Volume (m3)", 114, 1.0},
      {&volume, 2, "Volume (gal)", 116, 0.00454609},
      {&volume, 3, "Volume (USG)", 117, 0.003785411784},
      {&volume, 4, "Volume (bbl)", 118, 0.158987},
      {&volume, 5, "Volume (ft3)", 119, 0.028316846592},
  };
  // ToBase and FromBase are checked as inverses as well as against the factor, since an offset
  // unit such as Fahrenheit could pass one direction alone. One degree F is (1 - 32) * 5 / 9 =
  // -17.22 in the base, which the table writes as -17 - 2/9.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.quantity->GetLabel(c.index), c.label);
    EXPECT_EQ(c.quantity->GetUnitId(c.index), c.id);
    EXPECT_EQ(c.quantity->FindUnitIndex(c.id), c.index);
    EXPECT_DOUBLE_EQ(c.quantity->ToBase(c.id, 1.0), c.oneUnitInBase);
    EXPECT_NEAR(c.quantity->FromBase(c.id, c.quantity->ToBase(c.id, 2.5)), 2.5, 1e-12);
  }
}

TEST(UnitClasses, ConstructionState) {
  struct Case {
    CDataAttribute quantity;
    const char* name;
    int count;
    int currentIndex;
    std::uint32_t currentId;
    std::uint32_t secondId;
  };
  // Volume starts on index 1, its base unit, while the other two start on index 0. The second id
  // is independent of the current one: for temperature it is 50, which is not an id in its unit
  // table.
  const Case cases[] = {
      {CElapsedTime(), "Time", 4, 0, 64, 64},
      {CTemperature(), "Temperature", 2, 0, 51, 50},
      {CVolume(), "Volume", 6, 1, 114, 113},
      {CVolume("Rate volume"), "Rate volume", 6, 1, 114, 113},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.quantity.GetName(), c.name);
    EXPECT_EQ(c.quantity.GetUnitCount(), c.count);
    EXPECT_EQ(c.quantity.GetCurrentIndex(), c.currentIndex);
    EXPECT_EQ(c.quantity.GetCurrentId(), c.currentId);
    EXPECT_EQ(c.quantity.GetSecondId(), c.secondId);
  }
}

TEST(UnitClasses, WorkedConversions) {
  const CElapsedTime time;
  const CTemperature temperature;
  const CVolume volume;
  EXPECT_DOUBLE_EQ(volume.FromBase(CVolume::kBarrel, 1.0), 1.0 / 0.158987);
  EXPECT_NEAR(volume.FromBase(CVolume::kBarrel, 1.0), 6.289822438, 1e-9);
  EXPECT_DOUBLE_EQ(volume.FromBase(CVolume::kLitre, 0.25), 250.0);
  EXPECT_DOUBLE_EQ(temperature.ToBase(CTemperature::kFahrenheit, 212.0), 100.0);
  EXPECT_DOUBLE_EQ(temperature.FromBase(CTemperature::kFahrenheit, 100.0), 212.0);
  EXPECT_DOUBLE_EQ(temperature.FromBase(CTemperature::kCelsius, 37.5), 37.5);
  EXPECT_DOUBLE_EQ(time.FromBase(CElapsedTime::kMin, 120.0), 2.0);
  // A rate of 60 L/min in m3/s: volume to base, then time from base.
  EXPECT_DOUBLE_EQ(time.FromBase(CElapsedTime::kMin, volume.ToBase(CVolume::kLitre, 60.0)), 0.001);
}

TEST(UnitClasses, UnknownIdsAndIndexes) {
  CVolume volume;
  const CDataAttribute plain("Plain");
  // An id outside the table passes the value through unchanged and maps to index 0, so index 0
  // alone does not prove that an id was found. The value 115 lies in the gap between 114 and 116.
  // The ids 51 and 64 are the base units of temperature and time, so those two also return 3.5 by
  // a factor of one.
  for (std::uint32_t id : {0u, 51u, 64u, 115u, 120u}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(volume.ToBase(id, 3.5), 3.5);
    EXPECT_EQ(volume.FromBase(id, 3.5), 3.5);
    EXPECT_EQ(CTemperature().ToBase(id, 3.5), 3.5);
    EXPECT_EQ(CElapsedTime().FromBase(id, 3.5), 3.5);
    EXPECT_EQ(plain.ToBase(id, 3.5), 3.5);
    EXPECT_EQ(volume.FindUnitIndex(id), 0);
  }

  // SetUnit returns the previous id and stores the new one even when it is unknown; only the index
  // falls back to 0. The next call therefore returns 115, not 114.
  EXPECT_EQ(volume.SetUnit(115), 114u);
  EXPECT_EQ(volume.GetCurrentIndex(), 0);
  EXPECT_EQ(volume.GetCurrentId(), 115u);
  EXPECT_EQ(volume.SetUnit(118), 115u);
  EXPECT_EQ(volume.GetCurrentIndex(), 4);

  // Index 6 is one past the six volume units. The text getters tolerate it and give the bare name
  // or an empty string, whereas GetUnitId throws. A negative index throws in all three.
  EXPECT_EQ(volume.GetLabel(6), "Volume");
  EXPECT_EQ(volume.GetUnitName(6), "");
  EXPECT_EQ(plain.GetLabel(0), "Plain");
  EXPECT_THROW(volume.GetLabel(-1), std::out_of_range);
  EXPECT_THROW(volume.GetUnitName(-1), std::out_of_range);
  EXPECT_THROW(volume.GetUnitId(6), std::out_of_range);
  EXPECT_THROW(volume.GetUnitId(-1), std::out_of_range);
}

}  // namespace
}  // namespace korvane

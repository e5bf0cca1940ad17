/*
 * Converts physical quantities between a base unit and the unit an index selects, and builds the
 * captions that name that unit. Most quantities have two constant tables, names and conversions,
 * which the constructors hand to the shared InitUnits; FromBase and ToBase then look up the entry
 * and multiply or divide. Temperature and elapsed time supply no conversions and override the
 * double versions instead. An index without a conversion leaves the value unchanged, while naming
 * a unit by a negative index throws.
 */
#include "KRReport/units/CGraphData.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace krreport::units {
namespace {

using C = UnitConversion;

// Lengths are in metres and volumes in cubic metres, so the tables below can use these constants
// directly as factors to the base unit.
constexpr double kFoot = 0.3048;
constexpr double kCubicFoot = kFoot * kFoot * kFoot;
constexpr double kGallon = 0.00454609;
constexpr double kUsGallon = 0.003785411784;
constexpr double kBarrel = 0.158987;
constexpr double kPoundForce = 4.44822161525;  // newtons
constexpr double kPsi = 6.89475729;            // kilopascals

double Apply(UnitConversion::Op op, double value, double constant) {
  return op == UnitConversion::Op::Multiply ? value * constant : value / constant;
}

constexpr std::array<const char16_t*, 2> kDepthNames{u"m", u"ft"};
// Entry i converts the unit named by entry i of the names, here and in the tables below, so both
// arrays must change together. Ten feet become 10 * 0.3048 = 3.048 m.
constexpr std::array kDepthConversions{C::Base(), C::Times(kFoot)};

constexpr std::array<const char16_t*, 3> kFrequencyNames{u"Hz", u"kHz", u"MHz"};
constexpr std::array kFrequencyConversions{C::Base(), C::Times(1000.0), C::Times(1000000.0)};

constexpr std::array<const char16_t*, 4> kPressureNames{u"psi", u"kPa", u"bar", u"MPa"};
// The base is psi, so the metric units divide on the way to it: 689.475729 kPa / 6.89475729 = 100
// psi.
constexpr std::array kPressureConversions{C::Base(), C::Over(kPsi), C::Over(0.0689475729),
                                          C::Over(0.00689475729)};

constexpr std::array<const char16_t*, 16> kRateNames{
    u"L/min",     u"m3/day",     u"L/day x 100", u"L/hr",     u"L/sec",   u"gal/hr", u"gal/min", u"gal/sec",
    u"US gal/hr", u"US gal/min", u"US gal/sec",  u"bbls/day", u"ft3/day", u"m3/hr",  u"m3/min",  u"m3/sec"};
// The rate's FromBase constants are the reciprocals the list gives, not the ToBase divisors.
constexpr C Rate(double to, double from) { return {C::Op::Multiply, to, C::Op::Multiply, from}; }
// The base, m3/sec, stands last here, so index 0 does convert: 60000 L/min / 60000 = 1 m3/sec. For
// "L/day x 100" the divisor is 86400000 litres a day over 100, or 864000.
constexpr std::array kRateConversions{
    C::Over(60000.0),
    C::Over(86400.0),
    C::Over(864000.0),
    C::Over(3600000.0),
    C::Over(1000.0),
    Rate(kGallon / 3600.0, 3600.0 / kGallon),
    Rate(kGallon / 60.0, 60.0 / kGallon),
    C::Times(kGallon),
    Rate(kUsGallon / 3600.0, 3600.0 / kUsGallon),
    Rate(kUsGallon / 60.0, 60.0 / kUsGallon),
    C::Times(kUsGallon),
    Rate(kBarrel / 86400.0, 86400.0 / kBarrel),
    Rate(kCubicFoot / 86400.0, 86400.0 / kCubicFoot),
    C::Over(3600.0),
    C::Over(60.0),
    C::Base(),
};

constexpr std::array<const char16_t*, 4> kSpeedNames{u"m/min", u"m/hr", u"ft/min", u"ft/hr"};
// The base is m/min. For ft/hr the divisor joins both steps, minutes per hour and metres per foot:
// 600 ft/hr becomes 600 * 0.3048 / 60 = 3.048 m/min.
constexpr std::array kSpeedConversions{C::Base(), C::Over(60.0), C::Times(kFoot), C::Over(60.0 / kFoot)};

constexpr std::array<const char16_t*, 3> kTachNames{u"rpm", u"rps", u"rph"};
// The base is rpm: 2 rps become 120 rpm, and 120 rph become 2 rpm.
constexpr std::array kTachConversions{C::Base(), C::Times(60.0), C::Over(60.0)};

// "cN" takes the newton's centi prefix like its neighbours take theirs.
constexpr std::array<const char16_t*, 6> kTensionNames{u"lbF", u"N", u"daN", u"cN", u"kN", u"MN"};
// The base is lbF, and each divisor is the number of that unit in one pound-force, so
// 4.44822161525 N become 1 lbF.
constexpr std::array kTensionConversions{C::Base(),
                                         C::Over(kPoundForce),
                                         C::Over(0.444822161525),
                                         C::Over(444.822161525),
                                         C::Over(0.00444822161525),
                                         C::Over(0.00000444822161525)};

constexpr std::array<const char16_t*, 2> kVoltageNames{u"V", u"mV"};
constexpr std::array kVoltageConversions{C::Base(), C::Over(1000.0)};

constexpr std::array<const char16_t*, 9> kVolumeNames{u"m3",     u"L",      u"ml",  u"cc", u"gal",
                                                      u"US gal", u"barrel", u"ft3", u"in3"};
// Units larger than a litre multiply by their size in cubic metres; the others divide by how many
// of them fill one cubic metre.
constexpr std::array kVolumeConversions{C::Base(),          C::Over(1000.0),      C::Over(1000000.0),
                                        C::Over(1000000.0), C::Times(kGallon),    C::Times(kUsGallon),
                                        C::Times(kBarrel),  C::Times(kCubicFoot), C::Over(61023.74409473229)};

constexpr std::array<const char16_t*, 2> kTemperatureNames{u"C", u"F"};
constexpr std::array<const char16_t*, 4> kTimeNames{u"seconds", u"minutes", u"hours", u"days"};
constexpr std::array kSecondsPerTimeUnit{1.0, 60.0, 3600.0, 86400.0};

// A time unit's seconds; 0 for an index that names no converted unit.
double SecondsPer(int unit) {
  // Seconds need no conversion, so index 0 gives 0 as well, although the table holds 1.0 for it.
  return unit >= 1 && unit <= 3 ? kSecondsPerTimeUnit[static_cast<std::size_t>(unit)] : 0.0;
}

}  // namespace

CGraphData::CGraphData() = default;
CGraphData::CGraphData(std::u16string name) : m_strName(std::move(name)) {}
CGraphData::CGraphData(std::u16string name, int second, int unit)
    : m_nUnit(unit), m_nSecond(second), m_strName(std::move(name)) {}

// The names are copied but the conversions are only referenced, so that array must outlive the
// object. The constant tables above do.
void CGraphData::InitUnits(std::span<const char16_t* const> names,
                           std::span<const UnitConversion> conversions, bool twoUnits) {
  m_nUnitCount = static_cast<int>(names.size());
  m_aryUnits.assign(names.begin(), names.end());
  m_conversions = conversions;
  m_twoUnits = twoUnits;
}

const UnitConversion* CGraphData::ConversionOf(int unit) const {
  // In a two-unit list any nonzero index, even a negative one, converts as index 1. Depth index 5
  // thus converts as feet, though NamesUnit finds no name for it.
  if (m_twoUnits && unit != 0) unit = 1;
  if (unit < 0 || static_cast<std::size_t>(unit) >= m_conversions.size()) return nullptr;
  return &m_conversions[static_cast<std::size_t>(unit)];
}

float CGraphData::FromBase(float value, int unit) {
  // The float versions go through the virtual double ones, so a class that overrides only the
  // double version changes both.
  return static_cast<float>(FromBase(static_cast<double>(value), unit));
}
double CGraphData::FromBase(double value, int unit) {
  const UnitConversion* c = ConversionOf(unit);
  return c == nullptr ? value : Apply(c->from, value, c->fromConstant);
}
float CGraphData::ToBase(float value, int unit) {
  return static_cast<float>(ToBase(static_cast<double>(value), unit));
}
double CGraphData::ToBase(double value, int unit) {
  const UnitConversion* c = ConversionOf(unit);
  return c == nullptr ? value : Apply(c->to, value, c->toConstant);
}

bool CGraphData::NamesUnit(int unit) const {
  // Captions are stricter than conversions: a negative index throws here, while an index past the
  // end just yields a caption without a unit.
  if (unit < 0) throw std::out_of_range("negative unit index");
  return unit < m_nUnitCount && static_cast<std::size_t>(unit) < m_aryUnits.size();
}

std::u16string CGraphData::GetUnitName(int unit) const {
  return NamesUnit(unit) ? m_aryUnits[static_cast<std::size_t>(unit)] : std::u16string();
}
std::u16string CGraphData::GetCaption(int unit) const {
  return NamesUnit(unit) ? m_strName + u" (" + GetUnitName(unit) + u")" : m_strName;
}
std::u16string CGraphData::GetCompactCaption(int unit) const {
  std::u16string caption = NamesUnit(unit) ? m_strName + u"(" + GetUnitName(unit) + u")" : m_strName;
  // Blanks inside the name and the unit go too, so "RATE(L/day x 100)" becomes "RATE(L/dayx100)".
  caption.erase(std::remove(caption.begin(), caption.end(), u' '), caption.end());
  return caption;
}
std::u16string CGraphData::GetUnitSuffix(int unit) const {
  return NamesUnit(unit) ? u" (" + GetUnitName(unit) + u")" : std::u16string();
}
std::u16string CGraphData::GetUnitInParens(int unit) const {
  return NamesUnit(unit) ? u"(" + GetUnitName(unit) + u")" : std::u16string();
}

// InitUnits is not virtual and the base constructors leave the unit list empty, so every
// constructor of a quantity class has to call its own version.
#define KRREPORT_UNIT_CONSTRUCTORS(Name, Quantity)                                                    \
  Name::Name() : CGraphData(Quantity) { InitUnits(); }                                                \
  Name::Name(std::u16string name) : CGraphData(std::move(name)) { InitUnits(); }                      \
  Name::Name(std::u16string name, int second, int unit) : CGraphData(std::move(name), second, unit) { \
    InitUnits();                                                                                      \
  }

KRREPORT_UNIT_CONSTRUCTORS(CDepth, u"DEPTH")
KRREPORT_UNIT_CONSTRUCTORS(CFrequency, u"FREQUENCY")
KRREPORT_UNIT_CONSTRUCTORS(CPressure, u"PRESSURE")
KRREPORT_UNIT_CONSTRUCTORS(CRate, u"RATE")
KRREPORT_UNIT_CONSTRUCTORS(CSpeed, u"SPEED")
KRREPORT_UNIT_CONSTRUCTORS(CTachUnits, u"TACHOMETER")
KRREPORT_UNIT_CONSTRUCTORS(CTemperature, u"TEMPERATURE")
KRREPORT_UNIT_CONSTRUCTORS(CTension, u"TENSION")
KRREPORT_UNIT_CONSTRUCTORS(CTimeUnits, u"ELAPSED")
KRREPORT_UNIT_CONSTRUCTORS(CVoltage, u"VOLTAGE")
KRREPORT_UNIT_CONSTRUCTORS(CVolume, u"VOLUME")
#undef KRREPORT_UNIT_CONSTRUCTORS

void CDepth::InitUnits() { CGraphData::InitUnits(kDepthNames, kDepthConversions, true); }
void CFrequency::InitUnits() { CGraphData::InitUnits(kFrequencyNames, kFrequencyConversions); }
void CPressure::InitUnits() { CGraphData::InitUnits(kPressureNames, kPressureConversions); }
void CRate::InitUnits() { CGraphData::InitUnits(kRateNames, kRateConversions); }
void CSpeed::InitUnits() { CGraphData::InitUnits(kSpeedNames, kSpeedConversions); }
void CTachUnits::InitUnits() { CGraphData::InitUnits(kTachNames, kTachConversions); }
void CTension::InitUnits() { CGraphData::InitUnits(kTensionNames, kTensionConversions); }
void CVoltage::InitUnits() { CGraphData::InitUnits(kVoltageNames, kVoltageConversions, true); }
void CVolume::InitUnits() { CGraphData::InitUnits(kVolumeNames, kVolumeConversions); }
// A single factor cannot express the Fahrenheit offset, so the conversion table stays empty and
// the overrides below do the arithmetic.
void CTemperature::InitUnits() { CGraphData::InitUnits(kTemperatureNames, {}); }
void CTimeUnits::InitUnits() { CGraphData::InitUnits(kTimeNames, {}); }

// Any nonzero index means Fahrenheit: 100 C gives 100 * 9 / 5 + 32 = 212 F.
double CTemperature::FromBase(double value, int unit) { return unit != 0 ? value * 9.0 / 5.0 + 32.0 : value; }
double CTemperature::ToBase(double value, int unit) {
  return unit != 0 ? (value - 32.0) * 0.5555555555555556 : value;
}

// A second has 10000000 ticks of 100 ns. The pair is not symmetric: 36000000000 ticks in hours
// give 1, but ToBase turns that 1 into 3600 seconds, not back into ticks.
double CTimeUnits::FromBase(double ticks, int unit) { return FromSeconds(ticks / 10000000.0, unit); }
double CTimeUnits::ToBase(double value, int unit) { return ToSeconds(value, unit); }
double CTimeUnits::FromTicks(std::int64_t ticks, int unit) const {
  return FromSeconds(static_cast<double>(ticks) / 10000000.0, unit);
}
double CTimeUnits::FromSeconds(double seconds, int unit) {
  double per = SecondsPer(unit);
  // The zero marks a unit that stays in seconds, and testing for it also avoids a division by
  // zero. With unit 1, 90 seconds give 1.5 minutes.
  return per == 0.0 ? seconds : seconds / per;
}
double CTimeUnits::ToSeconds(double value, int unit) {
  double per = SecondsPer(unit);
  return per == 0.0 ? value : value * per;
}

}  // namespace krreport::units

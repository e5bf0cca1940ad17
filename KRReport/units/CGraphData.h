#pragma once
// The report program's physical-quantity unit classes: a quantity's unit list,
// its captions, and the conversions between the base unit (what the data sets
// hold) and a chosen unit. The unit index is what axis records and trace
// presets store, so the order of every list is part of those formats.
//
// These are not the logger's unit classes (korvane::units): the report orders
// its units differently, so they live in their own namespace.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace krreport::units {

// How one unit converts: ToBase applies `to` with its constant, FromBase `from`.
struct UnitConversion {
  enum class Op : std::uint8_t { Multiply, Divide };
  Op to;
  double toConstant;
  Op from;
  double fromConstant;

  static constexpr UnitConversion Times(double c) { return {Op::Multiply, c, Op::Divide, c}; }
  static constexpr UnitConversion Over(double c) { return {Op::Divide, c, Op::Multiply, c}; }
  static constexpr UnitConversion Base() { return {Op::Multiply, 1.0, Op::Multiply, 1.0}; }
};

class CGraphData {
 public:
  CGraphData();
  explicit CGraphData(std::u16string name);
  CGraphData(std::u16string name, int second, int unit);
  virtual ~CGraphData() = default;

  double FromBase(double value) { return FromBase(value, m_nUnit); }
  virtual float FromBase(float value, int unit);
  virtual double FromBase(double value, int unit);
  double ToBase(double value) { return ToBase(value, m_nUnit); }
  virtual float ToBase(float value, int unit);
  virtual double ToBase(double value, int unit);

  // A negative index throws std::out_of_range; one not below the count names no unit.
  std::u16string GetUnitName(int unit) const;
  std::u16string GetCaption(int unit) const;         // "NAME (unit)"
  std::u16string GetCompactCaption(int unit) const;  // "NAME(unit)" without any blank
  std::u16string GetUnitSuffix(int unit) const;      // " (unit)"
  std::u16string GetUnitInParens(int unit) const;    // "(unit)"

  int m_nUnit = 0;
  int m_nSecond = 0;  // set by the three-argument constructor; nothing reads it
  std::u16string m_strName;
  int m_nUnitCount = 0;
  std::vector<std::u16string> m_aryUnits;

 protected:
  // Fills the unit list; `conversions` (one per unit, index 0 first) drive the
  // conversions. `twoUnits`: every nonzero index converts as index 1.
  void InitUnits(std::span<const char16_t* const> names, std::span<const UnitConversion> conversions,
                 bool twoUnits = false);
  const UnitConversion* ConversionOf(int unit) const;

 private:
  bool NamesUnit(int unit) const;
  std::span<const UnitConversion> m_conversions;
  bool m_twoUnits = false;
};

// NOLINTBEGIN(bugprone-macro-parentheses): the argument is the class's name.
#define KRREPORT_UNIT_CLASS(Name)                    \
  class Name : public CGraphData {                   \
   public:                                           \
    Name();                                          \
    explicit Name(std::u16string name);              \
    Name(std::u16string name, int second, int unit); \
    using CGraphData::FromBase;                      \
    using CGraphData::ToBase;                        \
                                                     \
   private:                                          \
    void InitUnits();                                \
  }
// NOLINTEND(bugprone-macro-parentheses)

KRREPORT_UNIT_CLASS(CDepth);
KRREPORT_UNIT_CLASS(CFrequency);
KRREPORT_UNIT_CLASS(CPressure);
KRREPORT_UNIT_CLASS(CRate);
KRREPORT_UNIT_CLASS(CSpeed);
KRREPORT_UNIT_CLASS(CTachUnits);
KRREPORT_UNIT_CLASS(CTension);
KRREPORT_UNIT_CLASS(CVoltage);
KRREPORT_UNIT_CLASS(CVolume);
#undef KRREPORT_UNIT_CLASS

class CTemperature : public CGraphData {
 public:
  CTemperature();
  explicit CTemperature(std::u16string name);
  CTemperature(std::u16string name, int second, int unit);
  using CGraphData::FromBase;
  using CGraphData::ToBase;
  double FromBase(double value, int unit) override;
  double ToBase(double value, int unit) override;

 private:
  void InitUnits();
};

// Elapsed time. Its FromBase takes 100-ns ticks; ToBase gives seconds.
class CTimeUnits : public CGraphData {
 public:
  CTimeUnits();
  explicit CTimeUnits(std::u16string name);
  CTimeUnits(std::u16string name, int second, int unit);
  using CGraphData::FromBase;
  using CGraphData::ToBase;
  double FromBase(double ticks, int unit) override;
  double ToBase(double value, int unit) override;
  double FromTicks(std::int64_t ticks, int unit) const;
  static double FromSeconds(double seconds, int unit);
  static double ToSeconds(double value, int unit);

 private:
  void InitUnits();
};

}  // namespace krreport::units

#pragma once
// Trace curves and where they take their data. A graph owns a list of curves
// beside its four trace slots; nothing fills it yet, but its records are kept
// so that the list can be stored.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KRReport/curves/GRAPHAXIS_T.h"
#include "KRReport/curves/OwnedList.h"
#include "platform/files/Archive.h"

namespace krreport {

class CDataSource {
 public:
  CDataSource() = default;
  CDataSource(std::int32_t first, std::int32_t second) : m_nFirst(first), m_nSecond(second) {}
  CDataSource(std::u16string text, std::int32_t first, std::int32_t second, std::int32_t third)
      : m_strSource(std::move(text)), m_nFirst(first), m_nSecond(second), m_nThird(third) {}
  virtual ~CDataSource() = default;
  CDataSource(const CDataSource&) = default;
  CDataSource& operator=(const CDataSource&) = default;

  virtual void Serialize(platform::Archive& ar);
  std::unique_ptr<CDataSource> Clone() const { return std::make_unique<CDataSource>(*this); }

  std::u16string m_strSource;
  std::int32_t m_nFirst = 0;   // for a curve: the index given to the curve
  std::int32_t m_nSecond = 0;  // for a curve: the axis record's trace code
  std::int32_t m_nThird = 0;
  std::int32_t m_nFourth = 0;
};

class CDataCurve {
 public:
  static GRAPHAXIS_T DefaultAxis();

  CDataCurve();
  CDataCurve(const CDataSource& source, std::u16string name, std::uint32_t flags, const GRAPHAXIS_T& axis);
  CDataCurve(std::int32_t sourceIndex, std::u16string name, std::uint32_t flags, const GRAPHAXIS_T& axis);
  CDataCurve(std::u16string name, std::uint32_t flags, const GRAPHAXIS_T& axis);
  CDataCurve(const CDataSource& source, std::u16string name, std::uint32_t flags, std::uint32_t lineType,
             std::uint32_t color);
  // Every member but the id, which becomes 0.
  CDataCurve(const CDataCurve& other);
  // Data source, name, flags and axis record (not the id, line type or colour).
  CDataCurve& operator=(const CDataCurve& other);
  virtual ~CDataCurve() = default;

  virtual void Serialize(platform::Archive& ar);
  virtual std::unique_ptr<CDataCurve> Clone() const { return std::make_unique<CDataCurve>(*this); }

  std::uint32_t m_nId = 0;
  CDataSource m_source;
  std::u16string m_strName = u"DataCurve";
  std::uint32_t m_nFlags = 0;
  std::uint32_t m_nLineType = 0;
  std::uint32_t m_nColor = 0;
  GRAPHAXIS_T m_axis = DefaultAxis();
};

class CDataCurveCollect : public OwnedList<CDataCurve> {
 public:
  // Gives every curve an id unique within the process.
  void AssignIds();
  std::vector<std::uint32_t> GetIds() const;
  // The curve of each id, from this list (nullptr for an id it does not hold).
  std::vector<CDataCurve*> CurvesOf(const std::vector<std::uint32_t>& ids) const;
  // Whether every curve of this list is also in `others`.
  bool AllHeldBy(const std::vector<CDataCurve*>& others) const;
  static void RemovePointer(std::vector<CDataCurve*>& curves, const CDataCurve* curve);
  // Flag bit 0 tells a curve's side: whether any curve has it clear, or set.
  bool AnyOnFirstSide() const;
  bool AnyOnSecondSide() const;

  void Serialize(platform::Archive& ar);
};

class CDataSourceCollect : public OwnedList<CDataSource> {
 public:
  int Add(std::u16string text, std::int32_t first, std::int32_t second, std::int32_t third);
};

// The document's graphs; the graph class supplies Clone.
template <class Graph>
using CGraphCollect = OwnedList<Graph>;

}  // namespace krreport

/*
 * Stores, copies and looks up curves and the data sources they draw on. Constructors given an axis
 * record take a curve's own line type and colour from it, and Serialize writes and reads a curve
 * with its data source nested inside, in one field order that both branches must share. The curve
 * list puts a version in front of the slots that OwnedList handles. Curve ids come from one
 * process-wide counter and are the key by which GetIds and CurvesOf pass curves around as plain
 * numbers.
 */
#include "KRReport/curves/CDataCurve.h"

#include <algorithm>
#include <atomic>

namespace krreport {
namespace {

constexpr std::uint32_t kRecordVersion = 1;

// Shared by all lists, so ids given out by different lists do not clash; atomic, so lists on
// different threads can draw from it.
std::atomic<std::uint32_t> g_lastCurveId{0};

// The version is read to move past it and is not compared.
void SkipVersion(platform::Archive& ar) { ar.read<std::uint32_t>(); }

}  // namespace

void CDataSource::Serialize(platform::Archive& ar) {
  if (ar.isStoring()) {
    ar.write<std::uint32_t>(kRecordVersion);
    ar.writeWideString(m_strSource);
    for (std::int32_t value : {m_nFirst, m_nSecond, m_nThird, m_nFourth}) ar.write<std::int32_t>(value);
    return;
  }
  SkipVersion(ar);
  m_strSource = ar.readWideString();
  for (std::int32_t* value : {&m_nFirst, &m_nSecond, &m_nThird, &m_nFourth}) *value = ar.read<std::int32_t>();
}

GRAPHAXIS_T CDataCurve::DefaultAxis() {
  GRAPHAXIS_T axis;
  axis.LowerLimit = 2000.0;
  return axis;
}

CDataCurve::CDataCurve() = default;

CDataCurve::CDataCurve(const CDataSource& source, std::u16string name, std::uint32_t flags,
                       const GRAPHAXIS_T& axis)
    : m_source(source),
      m_strName(std::move(name)),
      m_nFlags(flags),
      m_nLineType(axis.LineType),
      m_nColor(axis.Color),
      m_axis(axis) {}

CDataCurve::CDataCurve(std::int32_t sourceIndex, std::u16string name, std::uint32_t flags,
                       const GRAPHAXIS_T& axis)
    : CDataCurve(CDataSource(sourceIndex, static_cast<std::int32_t>(axis.AxisType)), std::move(name), flags,
                 axis) {}

CDataCurve::CDataCurve(std::u16string name, std::uint32_t flags, const GRAPHAXIS_T& axis)
    : CDataCurve(CDataSource(), std::move(name), flags, axis) {}

CDataCurve::CDataCurve(const CDataSource& source, std::u16string name, std::uint32_t flags,
                       std::uint32_t lineType, std::uint32_t color)
    : m_source(source), m_strName(std::move(name)), m_nFlags(flags), m_nLineType(lineType), m_nColor(color) {
  // Mirrored into the axis record so that it agrees with the curve's own line type and colour; its
  // other fields stay as DefaultAxis sets them.
  m_axis.LineType = lineType;
  m_axis.Color = color;
}

// m_nId is left out so that its initializer makes it 0. Two curves with one id would be confused
// by CurvesOf, which takes the first match.
CDataCurve::CDataCurve(const CDataCurve& other)
    : m_source(other.m_source),
      m_strName(other.m_strName),
      m_nFlags(other.m_nFlags),
      m_nLineType(other.m_nLineType),
      m_nColor(other.m_nColor),
      m_axis(other.m_axis) {}

// The curve's own line type and colour stay while the axis record is replaced, so afterwards the
// two can differ.
CDataCurve& CDataCurve::operator=(const CDataCurve& other) {
  m_source = other.m_source;
  m_strName = other.m_strName;
  m_nFlags = other.m_nFlags;
  m_axis = other.m_axis;
  return *this;
}

void CDataCurve::Serialize(platform::Archive& ar) {
  // The axis record is not part of the curve's record.
  if (ar.isStoring()) {
    ar.write<std::uint32_t>(kRecordVersion);
    m_source.Serialize(ar);
    ar.write<std::uint32_t>(m_nId);
    ar.writeWideString(m_strName);
    for (std::uint32_t value : {m_nFlags, m_nLineType, m_nColor}) ar.write<std::uint32_t>(value);
    return;
  }
  // Loading leaves m_axis as it was.
  SkipVersion(ar);
  m_source.Serialize(ar);
  m_nId = ar.read<std::uint32_t>();
  m_strName = ar.readWideString();
  for (std::uint32_t* value : {&m_nFlags, &m_nLineType, &m_nColor}) *value = ar.read<std::uint32_t>();
}

void CDataCurveCollect::AssignIds() {
  for (auto& curve : m_items) {
    // Each call renumbers, so ids taken earlier with GetIds no longer match. The pre-increment
    // makes the first id 1, which leaves 0 to curves not yet numbered.
    if (curve) curve->m_nId = ++g_lastCurveId;
  }
}

std::vector<std::uint32_t> CDataCurveCollect::GetIds() const {
  std::vector<std::uint32_t> ids;
  for (const auto& curve : m_items) {
    if (curve) ids.push_back(curve->m_nId);
  }
  return ids;
}

// The result lines up with `ids`: in a list holding curves 4 and 5, the ids 5, 9, 4 give the
// second curve, nullptr and the first. The pointers are borrowed and end with this list's
// elements.
std::vector<CDataCurve*> CDataCurveCollect::CurvesOf(const std::vector<std::uint32_t>& ids) const {
  std::vector<CDataCurve*> curves;
  for (std::uint32_t id : ids) {
    auto found =
        std::find_if(m_items.begin(), m_items.end(), [id](const auto& c) { return c && c->m_nId == id; });
    curves.push_back(found == m_items.end() ? nullptr : found->get());
  }
  return curves;
}

// Compares addresses, not ids, so a clone does not count as held. Empty slots are ignored, and an
// empty list gives true.
bool CDataCurveCollect::AllHeldBy(const std::vector<CDataCurve*>& others) const {
  return std::all_of(m_items.begin(), m_items.end(), [&](const auto& c) {
    return !c || std::find(others.begin(), others.end(), c.get()) != others.end();
  });
}

// Takes out every occurrence of the pointer but does not delete the curve.
void CDataCurveCollect::RemovePointer(std::vector<CDataCurve*>& curves, const CDataCurve* curve) {
  curves.erase(std::remove(curves.begin(), curves.end(), curve), curves.end());
}

// An empty list gives false here and in AnyOnSecondSide.
bool CDataCurveCollect::AnyOnFirstSide() const {
  return std::any_of(m_items.begin(), m_items.end(),
                     [](const auto& c) { return c && (c->m_nFlags & 1u) == 0; });
}

bool CDataCurveCollect::AnyOnSecondSide() const {
  return std::any_of(m_items.begin(), m_items.end(),
                     [](const auto& c) { return c && (c->m_nFlags & 1u) != 0; });
}

void CDataCurveCollect::Serialize(platform::Archive& ar) {
  if (ar.isStoring()) {
    ar.write<std::uint32_t>(kRecordVersion);
    StoreSlots(ar, [&](CDataCurve& curve) { curve.Serialize(ar); });
    return;
  }
  SkipVersion(ar);
  LoadSlots(ar, [&](CDataCurve& curve) { curve.Serialize(ar); });
}

// Returns the new item's index, where the base class's Add returns its pointer; m_nFourth stays 0.
int CDataSourceCollect::Add(std::u16string text, std::int32_t first, std::int32_t second,
                            std::int32_t third) {
  OwnedList::Add(std::make_unique<CDataSource>(std::move(text), first, second, third));
  return GetCount() - 1;
}

}  // namespace krreport

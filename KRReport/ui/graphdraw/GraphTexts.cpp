/*
 * Turns a slot's axis record into the strings shown beside its scale, and numbers and times into
 * label text. Captions join the graph's own label with the unit object's wording. ScaleLabelFormat
 * packs the number of decimals into a format string and FormatNumber reads it back out, so both
 * must keep to the same form.
 */
#include "KRReport/ui/graphdraw/GraphTexts.h"

#include "KRReport/graph/CGraph.h"
#include "KRReport/graph/GraphTimeText.h"
#include "KRReport/ui/graphdraw/GraphDC.h"
#include "KRReport/units/CGraphData.h"
#include "platform/text/CLocaleText.h"

#include <cstdlib>

namespace krreport {

namespace {

const char16_t* const kSlotNames[] = {u"Left Side (outer scale)", u"Right Side (outer scale)",
                                      u"Left Side (inner scale)", u"Right Side (inner scale)"};

// The larger the upper limit, the fewer decimals: 250 gets 0, 100 gets 1, 0.05 gets 4. Zero and
// negative limits also end at 4.
int maxDecimals(double top) {
  if (top > 100) return 0;
  if (top > 10) return 1;
  if (top > 1) return 2;
  if (top > 0.1) return 3;
  return 4;
}

}  // namespace

QString LegendCaption(const CGraph& graph, int slot) {
  const GRAPHAXIS_T& axis = graph.m_axis[slot];
  // Type 0 is a slot without data, which gets a prompt such as "Choose data for Left Side (inner
  // scale)".
  if (axis.AxisType == 0)
    return QStringLiteral("Choose data for %s").replace(QStringLiteral("%s"), toQString(kSlotNames[slot]));
  const std::u16string& label = graph.m_strLabel[slot];
  const auto unit = graph.CreateUnitsForDataType(axis.AxisType);
  if (!unit) return toQString(label);
  const int index = static_cast<int>(axis.Units);
  // Without a label of its own the slot shows the unit's full caption; with one, only the unit's
  // suffix is added.
  if (label.empty()) return toQString(unit->GetCaption(index));
  return toQString(label + u" " + unit->GetUnitSuffix(index));
}

QString UnitCaption(const CGraph& graph, int slot) {
  const GRAPHAXIS_T& axis = graph.m_axis[slot];
  const auto unit = graph.CreateUnitsForDataType(axis.AxisType);
  return unit ? toQString(unit->GetCaption(static_cast<int>(axis.Units))) : QString();
}

ScaleLabels ScaleLabelFormat(const CGraph& graph, int slot) {
  const GRAPHAXIS_T& axis = graph.m_axis[slot];
  int decimals = maxDecimals(axis.UpperLimit);
  // The upper limit sets the cap and the tick step the need: 0 to 50 in 4 divisions has a cap of 1
  // and a step of 12.5. Without divisions the cap itself is used, avoiding a division by zero.
  if (graph.m_nYDivisions > 0)
    decimals = CGraph::CountDecimals((axis.UpperLimit - axis.LowerLimit) / graph.m_nYDivisions, decimals);
  ScaleLabels labels;
  labels.format = decimals == 0 ? "%.f" : platform::formatC("%%.%df", decimals);
  const QString bottom = FormatNumber(labels.format, axis.LowerLimit);
  const QString top = FormatNumber(labels.format, axis.UpperLimit);
  // The bottom label can be the longer one, as with -100 against 50, so both are formatted before
  // choosing. A tie takes the bottom.
  labels.measured = top.size() > bottom.size() ? top : bottom;
  return labels;
}

QString FormatNumber(const std::string& format, double value) {
  // "%.f" or "%.Nf": the decimals are the digits between the point and the f.
  const std::size_t point = format.find('.');
  // atoi stops at the f, so "%.3f" gives 3 and "%.f" gives 0.
  const int decimals = point == std::string::npos ? 0 : std::atoi(format.c_str() + point + 1);
  return QString::fromStdString(platform::formatC("%.*f", decimals, value));
}

QString LocalTimeText(FileTime64 time, const char* format) {
  return QString::fromLatin1(FormatLocalTime(time, format).c_str());
}

platform::GdiPen::Style LinePenStyle(std::uint32_t lineType) {
  if (lineType == 1) return platform::GdiPen::Style::Dot;
  if (lineType == 2) return platform::GdiPen::Style::Dash;
  return platform::GdiPen::Style::Solid;
}

}  // namespace krreport

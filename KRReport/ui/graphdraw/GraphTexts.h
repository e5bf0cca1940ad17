#pragma once
// Texts a graph composes for its scales: the legend caption of a slot, the
// caption of its trace's unit, and the format of its tick labels.

#include <QString>
#include <cstdint>
#include <string>

#include "KRReport/data/ValueKind.h"
#include "platform/gui/GdiPainter.h"

namespace krreport {

class CGraph;

// The caption along a slot's scale column.
QString LegendCaption(const CGraph& graph, int slot);
// The unit object's caption for the slot's unit; empty without a unit object.
QString UnitCaption(const CGraph& graph, int slot);

struct ScaleLabels {
  std::string format;  // "%.f" or "%.Nf"
  QString measured;    // the wider (in characters) of the bottom and top labels
};
ScaleLabels ScaleLabelFormat(const CGraph& graph, int slot);
QString FormatNumber(const std::string& format, double value);
// A FILETIME in the computer's local time, formatted with strftime.
QString LocalTimeText(FileTime64 time, const char* format);
// The pen style of a slot's LineType: 1 dotted, 2 dashed, anything else solid.
platform::GdiPen::Style LinePenStyle(std::uint32_t lineType);

}  // namespace krreport

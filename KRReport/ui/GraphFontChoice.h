#pragma once
// The graph font through the font dialog. The graph keeps its height in
// points; the dialog works on a record with a logical height at the window's
// resolution (-MulDiv(points, dpi, 72)), and its choice comes back in points
// (MulDiv(-height, 72, dpi)).

#include <QFont>
#include <optional>

#include "platform/files/LogFont.h"
#include "shared/widgets/DialogRunner.h"

class QWidget;

namespace krreport {

// The record the dialog opens with: the height in points becomes a logical height.
platform::LogFontW LogicalFontFromPoints(const platform::LogFontW& font, int dpiY);
// The chosen record back in points.
platform::LogFontW PointsFromLogicalFont(const platform::LogFontW& logical, int dpiY);

// What the dialog shows for a logical record: its face and effects at the
// point size the logical height stands for.
QFont DialogFontOf(const platform::LogFontW& logical, int dpiY);
// The logical record of the dialog's choice: only what the operator changed
// from `shown` leaves `logical`, so OK without an edit returns it unchanged.
platform::LogFontW LogicalFontOfChoice(const platform::LogFontW& logical, const QFont& shown,
                                       const QFont& chosen, int dpiY);

// Runs the font dialog (screen fonts with effects) on the graph's font (in
// points); the choice in points, or nothing on Cancel.
std::optional<platform::LogFontW> ChooseGraphFont(const platform::LogFontW& font, int dpiY,
                                                  const korvane::DialogRunner& run, QWidget* parent);

}  // namespace krreport

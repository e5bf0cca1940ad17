/*
 * Takes a font record through the Qt font dialog and back. ChooseGraphFont turns the height in
 * points into a negative logical one, seeds the dialog from that record, and after OK merges the
 * differing attributes into the same record before converting to points. Fields that the merge
 * does not touch pass through as they came in.
 */
#include "KRReport/ui/GraphFontChoice.h"

#include <QFontDialog>
#include <cstdlib>

#include "platform/gui/GdiLogFont.h"

namespace krreport {

platform::LogFontW LogicalFontFromPoints(const platform::LogFontW& font, int dpiY) {
  platform::LogFontW logical = font;
  // 12 points at 96 dpi become -16, and PointsFromLogicalFont turns -16 back into 12.
  logical.lfHeight = -platform::mulDiv(font.lfHeight, dpiY, 72);
  return logical;
}

platform::LogFontW PointsFromLogicalFont(const platform::LogFontW& logical, int dpiY) {
  platform::LogFontW font = logical;
  font.lfHeight = platform::mulDiv(-logical.lfHeight, 72, dpiY);
  return font;
}

QFont DialogFontOf(const platform::LogFontW& logical, int dpiY) {
  QFont font = platform::fontFromPixelHeight(logical, std::abs(logical.lfHeight));
  // Qt rejects a point size of zero or less, so a tiny or zero height is raised to 1.
  font.setPointSize(std::max(1, std::abs(platform::mulDiv(logical.lfHeight, 72, dpiY))));
  return font;
}

platform::LogFontW LogicalFontOfChoice(const platform::LogFontW& logical, const QFont& shown,
                                       const QFont& chosen, int dpiY) {
  platform::LogFontW out = logical;
  if (chosen.family() != shown.family()) out.setFaceName(chosen.family().toStdU16String());
  // The height is recomputed only for a different point size; otherwise rounding to whole points
  // could shift a height nobody edited.
  if (chosen.pointSize() != shown.pointSize()) out.lfHeight = -platform::mulDiv(chosen.pointSize(), dpiY, 72);
  if (chosen.weight() != shown.weight()) out.lfWeight = chosen.weight();
  if (chosen.italic() != shown.italic()) out.lfItalic = chosen.italic() ? 1 : 0;
  if (chosen.underline() != shown.underline()) out.lfUnderline = chosen.underline() ? 1 : 0;
  if (chosen.strikeOut() != shown.strikeOut()) out.lfStrikeOut = chosen.strikeOut() ? 1 : 0;
  return out;
}

std::optional<platform::LogFontW> ChooseGraphFont(const platform::LogFontW& font, int dpiY,
                                                  const korvane::DialogRunner& run, QWidget* parent) {
  const platform::LogFontW logical = LogicalFontFromPoints(font, dpiY);
  QFontDialog dialog(DialogFontOf(logical, dpiY), parent);
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  // A face the computer lacks shows as its nearest one: compared with what
  // the dialog opened on, it is no change.
  const QFont shown = dialog.currentFont();
  if (run(dialog) != QDialog::Accepted) return std::nullopt;
  return PointsFromLogicalFont(LogicalFontOfChoice(logical, shown, dialog.selectedFont(), dpiY), dpiY);
}

}  // namespace krreport

/*
 * Runs the two well dialogs modally and turns their outcome into a plain return value for the
 * caller.
 */
#include "Fathomel/ui/WellSchematicDialogs.h"

#include "Fathomel/ui/OToolStringDlg.h"
#include "Fathomel/ui/OWellSchmaticDlg.h"

namespace fathomel {

bool RunWellSchematicEditor(std::uint32_t depthUnit, QWidget* parent) {
  OWellSchmaticDlg dialog(depthUnit, parent);
  return dialog.exec() == QDialog::Accepted;
}

std::optional<ToolString> RunToolStringDialog(const DocumentSession& session, QWidget* parent) {
  OToolStringDlg dialog(session.m_dToolTop, session.m_nToolTopUnit, session.m_dToolBottom,
                        session.m_nToolBottomUnit, parent);
  // Any other way out gives nullopt, so a confirmed offset of 0 stays distinct from a cancelled
  // dialog.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return ToolString{dialog.GetTopMetres(), dialog.GetBottomMetres()};
}

}  // namespace fathomel

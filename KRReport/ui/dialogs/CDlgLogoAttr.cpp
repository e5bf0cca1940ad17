/*
 * Only supplies the fixed strings that make SingleTextDialog the logo scale prompt.
 */
#include "KRReport/ui/dialogs/CDlgLogoAttr.h"

namespace krreport {

CDlgLogoAttr::CDlgLogoAttr(QWidget* parent)
    : SingleTextDialog(QStringLiteral("Adjust Logo Scale"), QStringLiteral("Scale:"), "1061", parent) {}

}  // namespace krreport

/*
 * Only supplies the fixed strings that make SingleTextDialog the prompt for the sample interval.
 */
#include "KRReport/ui/dialogs/CDlgSampleInterval.h"

namespace krreport {

CDlgSampleInterval::CDlgSampleInterval(QWidget* parent)
    : SingleTextDialog(QStringLiteral("Sample Interval"),
                       QStringLiteral("Enter the number of seconds per sample:"), "1062", parent) {}

}  // namespace krreport

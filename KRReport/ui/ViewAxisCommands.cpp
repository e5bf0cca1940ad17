// The axis properties dialog of the graph window.
#include "KRReport/ui/CKRReportView.h"

namespace krreport {

void CKRReportView::OnAxisProperties() {}

}  // namespace krreport

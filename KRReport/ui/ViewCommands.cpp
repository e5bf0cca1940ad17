// Font, refresh, empty scales, remarks and live values of the graph window.
#include "KRReport/ui/CKRReportView.h"

namespace krreport {

void CKRReportView::OnGraphFont() {}

void CKRReportView::OnAutoRefresh() {}

void CKRReportView::OnToggleEmptyScales() {}

void CKRReportView::OnHideRemarks() {}

void CKRReportView::OnShowLiveValues() {}

}  // namespace krreport

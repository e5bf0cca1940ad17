// Zoom and the cursor read-out of the graph window.
#include "KRReport/ui/CKRReportView.h"

namespace krreport {

void CKRReportView::OnShowCursorData() {}

void CKRReportView::OnUndoZoom() {}

void CKRReportView::OnRedoZoom() {}

void CKRReportView::OnResetZoom() {}

void CKRReportView::OnZoomBoth() {}

void CKRReportView::OnZoomX() {}

void CKRReportView::OnZoomY() {}

}  // namespace krreport

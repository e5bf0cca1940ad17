// Data kind, calibration texts, gain and shift, events of the graph window.
#include "KRReport/ui/CKRReportView.h"

namespace krreport {

void CKRReportView::OnDataType() {}

void CKRReportView::OnCalibrationInfo() {}

void CKRReportView::OnGainShift() {}

void CKRReportView::OnSetEvent() {}

}  // namespace krreport

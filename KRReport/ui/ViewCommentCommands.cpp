// Title, remark, job entries and the comment template of the graph window.
#include "KRReport/ui/CKRReportView.h"

namespace krreport {

void CKRReportView::OnTitleComments() {}

void CKRReportView::OnTemplateComments() {}

}  // namespace krreport

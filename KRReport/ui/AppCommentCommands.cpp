// The default job-summary template of the application.
#include "KRReport/ui/CKRReportApp.h"
#include "KRReport/ui/dialogs/CDlgCustomizeGraphComments.h"

namespace krreport {

// The dialog edits a copy; OK makes it the default template. Set As Default
// and Clear Default change the default at once.
void CKRReportApp::OnJobSummaryTemplate() {
  CDlgCustomizeGraphComments dialog(m_strJobSummaryTemplatePath, m_jobSummaryTemplate,
                                    m_strJobSummaryTemplatePath, m_mainFrame.get());
  dialog.SetDialogRunner(m_mainFrame->Runner());
  dialog.SetComments(m_jobSummaryTemplate);
  if (m_mainFrame->Runner()(dialog) != QDialog::Accepted) return;
  dialog.GetComments(m_jobSummaryTemplate);
}

}  // namespace krreport

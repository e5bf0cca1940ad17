// Title, remark, job entries and the comment template of the graph window.
#include "KRReport/comments/JobDateText.h"
#include "KRReport/ui/CKRReportApp.h"
#include "KRReport/ui/CKRReportView.h"
#include "KRReport/ui/dialogs/CDlgCompanyComments.h"
#include "KRReport/ui/dialogs/CDlgGraphComments.h"

namespace krreport {

namespace {

QString Shown(const std::u16string& text) { return QString::fromStdU16String(text); }

}  // namespace

void CKRReportView::OnTitleComments() {
  CDlgCompanyComments dialog(this);
  dialog.m_strTitle = Shown(m_graph.m_strTitle);
  dialog.m_strRemarks = Shown(m_graph.m_strRemark);
  dialog.SetDetails(m_graph.m_aryDetails);
  // The graph's origin is offered as the date only until a job date has been entered, so a later
  // call does not replace it.
  if (!m_bJobDateEntered) dialog.SetDate(m_graph.m_ftOrigin);
  if (Runner()(dialog) != QDialog::Accepted) return;
  m_graph.m_strTitle = dialog.m_strTitle.toStdU16String();
  m_graph.m_strRemark = dialog.m_strRemarks.toStdU16String();
  // The details go to the graph first, because the format below copies them from there.
  dialog.GetDetails(m_graph.m_aryDetails);
  // The next graph starts with these texts.
  GraphFormat& format = m_doc.Host().Settings().m_graphFormat;
  format.m_strDefaultTitle = m_graph.m_strTitle;
  format.m_strDefaultRemark = m_graph.m_strRemark;
  format.m_aryHeadings = m_graph.m_aryHeadings;
  format.m_aryDetails = m_graph.m_aryDetails;
  m_doc.SetModifiedFlag();
  update();
  // Set only after OK; a cancelled dialog offers the date again next time.
  m_bJobDateEntered = true;
}

void CKRReportView::OnTemplateComments() {
  // The host need not be the application object. If it is not, the template path is neither shown
  // nor stored, and the rest works as usual.
  auto* app = dynamic_cast<CKRReportApp*>(&m_doc.Host());
  CDlgGraphComments dialog(this);
  dialog.SetDialogRunner(Runner());
  // The document's own job summary wins when it has entries; otherwise the host's template fills
  // the dialog, and that pointer may be null.
  const CGraphCommentsCollect* comments =
      m_doc.m_jobSummary.GetCount() > 0 ? &m_doc.m_jobSummary : m_doc.Host().JobSummaryTemplate();
  if (comments != nullptr) dialog.SetComments(*comments);
  dialog.m_strAdditional = Shown(m_graph.m_strRemark);
  dialog.m_strTitle = Shown(m_graph.m_strTitle);
  if (app != nullptr) dialog.m_strTemplatePath = app->m_strJobSummaryTemplatePath;
  if (!m_bJobDateEntered) dialog.SetDate(m_graph.m_ftOrigin);
  if (Runner()(dialog) != QDialog::Accepted) return;
  if (app != nullptr) app->m_strJobSummaryTemplatePath = dialog.m_strTemplatePath;
  // The entries go into the document even when the dialog was filled from the template. Unlike
  // OnTitleComments, this leaves the defaults for the next graph alone.
  dialog.GetComments(m_doc.m_jobSummary);
  m_graph.m_strRemark = dialog.m_strAdditional.toStdU16String();
  m_graph.m_strTitle = dialog.m_strTitle.toStdU16String();
  m_doc.SetModifiedFlag();
  update();
  m_bJobDateEntered = true;
}

// After a new graph is recorded: the data's start becomes the job date once.
void CKRReportView::SetJobDate(int flag) {
  if (!m_bJobDateEntered) {
    // The date is the third detail, so a shorter list is padded to three entries; a longer one
    // keeps its length.
    if (m_graph.m_aryDetails.size() < 3) m_graph.m_aryDetails.resize(3);
    m_graph.m_aryDetails[2] = JobDateText(m_graph.GetDataFirstTime());
    m_bJobDateEntered = true;
  }
  // The flag for the job date is set by now, so the dialog shows the date through the details and
  // gets no separate one.
  if (flag != 0) OnTitleComments();
}

}  // namespace krreport

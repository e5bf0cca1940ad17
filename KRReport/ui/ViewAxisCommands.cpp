// The axis properties dialog of the graph window: filled from the graph,
// written back after OK.
#include <QPointer>

#include "KRReport/settings/ReportSettings.h"
#include "KRReport/ui/AxisDialogExchange.h"
#include "KRReport/ui/CKRReportView.h"
#include "KRReport/ui/dialogs/CGraphPropertiesDlg.h"

namespace krreport {

void CKRReportView::OnAxisProperties() {
  ApplyGraphFormat();
  const korvane::DialogRunner run = Runner();
  CGraphPropertiesDlg dlg(&m_doc.Host().Settings().m_graphFormat, run, this);
  dlg.m_pGraph = &m_graph;
  dlg.m_nActiveTab = m_nPropertiesTab;
  const AxisDialogStart start = FillAxisDialog(dlg, m_graph);
  dlg.OnInitDialog();
  QPointer<CKRReportDoc> doc(&m_doc);
  if (run(dlg) != QDialog::Accepted || doc.isNull()) return;
  m_nPropertiesTab = dlg.m_nActiveTab;
  TakeAxisDialog(dlg, m_graph, start);
  m_doc.SetModifiedFlag();
  update();
}

}  // namespace krreport

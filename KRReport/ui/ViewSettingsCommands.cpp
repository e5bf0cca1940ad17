// Data kind, calibration texts, gain and shift, events of the graph window.
#include "KRReport/graph/GraphZoom.h"
#include "KRReport/settings/DataSource.h"
#include "KRReport/settings/ReportSettings.h"
#include "KRReport/ui/CKRReportView.h"
#include "KRReport/ui/dialogs/CDlgDataGain.h"
#include "KRReport/ui/dialogs/CDlgOtherSettings.h"
#include "KRReport/ui/dialogs/CDlgPressureTransducer.h"
#include "KRReport/ui/dialogs/CDlgTimeEvent.h"
#include "platform/messagebox/Prompter.h"

namespace krreport {
namespace {

// The list position of a data kind; -1 for a kind the list lacks.
int SourceIndexOrNone(int kind) {
  const int index = SourceIndexFromDataKind(kind);
  return DataKindFromSourceIndex(index) == kind ? index : -1;
}

}  // namespace

// The graph's data takes the kind chosen ("Unknown" or nothing chosen: none).
void CKRReportView::OnDataType() {
  CDlgOtherSettings dialog(this);
  dialog.m_nIndex = SourceIndexOrNone(m_graph.GetDataKind());
  if (dialog.DoModal(Runner()) != QDialog::Accepted) return;
  const int index = dialog.m_nIndex;
  m_graph.SetDataKind(index >= 0 && index < kDataSourceCount ? DataKindFromSourceIndex(index) : kNoData);
}

// Job entry 3 is the job box's "Calibrated On:" line; the program keeps both
// texts as the last ones typed.
void CKRReportView::OnCalibrationInfo() {
  if (!HasGraph()) {
    platform::messageBox("Graph data does not exist.");
    return;
  }
  ReportSettings& settings = m_doc.Host().Settings();
  CDlgPressureTransducer dialog(this);
  dialog.m_strTransducer = QString::fromStdU16String(settings.m_strLastTransducer);
  dialog.m_strCalibratedOn = QString::fromStdU16String(
      m_graph.m_aryDetails.size() > 3 ? m_graph.m_aryDetails[3] : settings.m_strLastCalibrationDate);
  if (dialog.DoModal(Runner()) != QDialog::Accepted) return;
  if (m_graph.m_aryDetails.size() < 4) m_graph.m_aryDetails.resize(4);
  m_graph.m_aryDetails[3] = dialog.m_strCalibratedOn.toStdU16String();
  settings.m_strLastTransducer = dialog.m_strTransducer.toStdU16String();
  settings.m_strLastCalibrationDate = dialog.m_strCalibratedOn.toStdU16String();
  m_doc.SetModifiedFlag(true);
  Invalidate();
}

void CKRReportView::OnGainShift() {
  CDlgDataGain dialog(this);
  dialog.m_pView = this;
  dialog.DoModal(Runner());
}

// A new event at the time under the pointer where the context menu opened
// (the start of the displayed range before the pointer was over the window).
void CKRReportView::OnSetEvent() {
  FileTime64 t = 0, end = 0;
  m_graph.GetTimeRange(t, end);
  std::int64_t offset = 0;
  double fraction = 0;
  const QPoint mouse = m_mouse.LastMouse();
  if (mouse.x() >= 0) TimeAtX(m_graph, mouse.x(), t, offset, fraction);
  CDlgTimeEvent dialog(this);
  dialog.m_pDoc = &m_doc;
  dialog.m_nEventIndex = -1;
  dialog.m_ftTime = t;
  dialog.DoModal(Runner());
}

}  // namespace krreport

// Zoom and the cursor read-out of the graph window.
#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/ui/CKRReportView.h"
#include "shared/commands/CommandUpdate.h"

namespace krreport {

// The View menu and the context menu carry the same zoom commands under ids
// of their own. Mapped after the table of view commands, these replace its
// entries so that each command also gets its check mark or enabled state.
// Zoom In and Zoom Out have no handler and stay disabled.
void CKRReportView::MapZoomCommands() {
  const auto modeCheck = [this](int mode) {
    return [this, mode](korvane::CommandUpdate& update) { update.SetCheck(m_nZoomMode == mode); };
  };
  for (int id : {cmd::kZoomX, cmd::kZoomXMenu})
    Map(
        id, [this] { OnZoomX(); }, modeCheck(kZoomTime));
  for (int id : {cmd::kZoomY, cmd::kZoomYMenu})
    Map(
        id, [this] { OnZoomY(); }, modeCheck(kZoomScales));
  Map(
      cmd::kZoomBothMenu, [this] { SetZoomMode(kZoomBoth); }, modeCheck(kZoomBoth));
  Map(
      cmd::kZoomBoth, [this] { OnZoomBoth(); }, modeCheck(kZoomBoth));
  const auto canUndo = [this](korvane::CommandUpdate& update) { update.Enable(m_zoom.CanUndo()); };
  const auto canRedo = [this](korvane::CommandUpdate& update) { update.Enable(m_zoom.CanRedo()); };
  for (int id : {cmd::kUndoZoom, cmd::kUndoZoomMenu})
    Map(
        id, [this] { OnUndoZoom(); }, canUndo);
  for (int id : {cmd::kRedoZoom, cmd::kRedoZoomMenu})
    Map(
        id, [this] { OnRedoZoom(); }, canRedo);
  for (int id : {cmd::kResetZoom, cmd::kResetZoomMenu}) Map(id, [this] { OnResetZoom(); });
  Map(
      cmd::kShowCursorData, [this] { OnShowCursorData(); },
      [this](korvane::CommandUpdate& update) { update.SetCheck(m_bCursorData); });
}

void CKRReportView::OnShowCursorData() {
  if (m_bCursorData) {
    m_bHideRemarks = false;
    m_bCursorData = m_bTracking = false;
    m_graph.m_bShowReadout = 0;
    m_ptCrosshair = {-1, -1};
  } else {
    CloseEditor();
    m_bHideRemarks = false;
    m_bCursorData = m_bTracking = true;
    m_graph.m_bShowReadout = 1;
  }
  update();
}

void CKRReportView::OnUndoZoom() {
  if (m_zoom.OnZoomUndo(m_graph)) update();
}

void CKRReportView::OnRedoZoom() {
  if (m_zoom.OnZoomRedo(m_graph)) update();
}

void CKRReportView::OnResetZoom() {
  if (m_zoom.OnZoomReset(m_graph)) update();
}

// A second choice of the same mode turns zooming off.
void CKRReportView::SetZoomMode(int mode) { m_nZoomMode = m_nZoomMode == mode ? kZoomNone : mode; }

void CKRReportView::OnZoomBoth() {
  ShowStatusText(QStringLiteral("Zoom Both Axis"));
  SetZoomMode(kZoomBoth);
}

void CKRReportView::OnZoomX() { SetZoomMode(kZoomTime); }

void CKRReportView::OnZoomY() { SetZoomMode(kZoomScales); }

}  // namespace krreport

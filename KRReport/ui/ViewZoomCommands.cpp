// Zoom and the cursor read-out of the graph window.
#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/ui/CKRReportView.h"
#include "KRReport/ui/ViewMouseController.h"
#include "shared/commands/CommandUpdate.h"

namespace krreport {

// The View menu and the context menu carry the same zoom commands under ids
// of their own; each also gets its check mark or enabled state. Zoom In and
// Zoom Out have no handler and stay disabled.
void ViewMouseController::MapZoomCommands() {
  // Builds the update handler that ticks a zoom command. The mode is captured by value, while
  // m_nZoomMode is read at each update, so both ids of one mode show the same tick however the
  // mode was changed.
  const auto modeCheck = [this](int mode) {
    return [this, mode](korvane::CommandUpdate& update) { update.SetCheck(m_nZoomMode == mode); };
  };
  for (int id : {cmd::kZoomX, cmd::kViewZoomX})
    Map(
        id, [this] { OnZoomX(); }, modeCheck(kZoomTime));
  for (int id : {cmd::kZoomY, cmd::kViewZoomY})
    Map(
        id, [this] { OnZoomY(); }, modeCheck(kZoomScales));
  Map(
      cmd::kViewZoomBoth, [this] { SetZoomMode(kZoomBoth); }, modeCheck(kZoomBoth));
  // This id goes through OnZoomBoth, which also writes the status text; kViewZoomBoth sets the
  // mode alone.
  Map(
      cmd::kZoomBoth, [this] { OnZoomBoth(); }, modeCheck(kZoomBoth));
  const auto canUndo = [this](korvane::CommandUpdate& update) { update.Enable(m_zoom.CanUndo()); };
  const auto canRedo = [this](korvane::CommandUpdate& update) { update.Enable(m_zoom.CanRedo()); };
  for (int id : {cmd::kUndoZoom, cmd::kViewUndoZoom})
    Map(
        id, [this] { OnUndoZoom(); }, canUndo);
  for (int id : {cmd::kRedoZoom, cmd::kViewRedoZoom})
    Map(
        id, [this] { OnRedoZoom(); }, canRedo);
  for (int id : {cmd::kResetZoom, cmd::kViewResetZoom}) Map(id, [this] { OnResetZoom(); });
  Map(
      cmd::kShowCursorData, [this] { OnShowCursorData(); },
      [this](korvane::CommandUpdate& update) { update.SetCheck(m_bCursorData); });
}

// Switching off resets the crosshair to x = -1, which DrawMouseFigures takes as nothing to draw;
// without that the last cross would stay on the graph.
void ViewMouseController::OnShowCursorData() {
  if (m_bCursorData) {
    m_view.SetRemarksHidden(false);
    m_bCursorData = m_bTracking = false;
    m_graph.m_bShowReadout = 0;
    m_ptCrosshair = {-1, -1};
  } else {
    // The editor is closed before the read-out comes on, because OnLButtonDown opens text editors
    // only while m_bShowReadout is 0.
    CloseEditor();
    m_view.SetRemarksHidden(false);
    m_bCursorData = m_bTracking = true;
    m_graph.m_bShowReadout = 1;
  }
  m_view.update();
}

// A repaint follows only when the stack reports that it changed the range.
void ViewMouseController::OnUndoZoom() {
  if (m_zoom.OnZoomUndo(m_graph)) m_view.update();
}

void ViewMouseController::OnRedoZoom() {
  if (m_zoom.OnZoomRedo(m_graph)) m_view.update();
}

void ViewMouseController::OnResetZoom() {
  if (m_zoom.OnZoomReset(m_graph)) m_view.update();
}

// Choosing kZoomTime while it is active gives kZoomNone. A band still being dragged then ends
// without a zoom, since OnLButtonUp tests the mode again.
void ViewMouseController::SetZoomMode(int mode) { m_nZoomMode = m_nZoomMode == mode ? kZoomNone : mode; }

void ViewMouseController::OnZoomBoth() {
  ShowStatusText(QStringLiteral("Zoom Both Axis"));
  SetZoomMode(kZoomBoth);
}

void ViewMouseController::OnZoomX() { SetZoomMode(kZoomTime); }

void ViewMouseController::OnZoomY() { SetZoomMode(kZoomScales); }

}  // namespace krreport

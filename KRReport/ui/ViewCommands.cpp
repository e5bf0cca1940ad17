// Font, refresh, empty scales, remarks and live values of the graph window,
// the job date a new recording takes, and the graph's context menu.
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>

#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/graph/GraphTimeText.h"
#include "KRReport/ui/CKRReportView.h"
#include "KRReport/ui/GraphFontChoice.h"
#include "KRReport/ui/graphdraw/GraphDC.h"
#include "KRReport/ui/graphdraw/GraphPainter.h"
#include "platform/text/Windows1252.h"
#include "shared/commands/CommandUpdate.h"

namespace krreport {
namespace {

// Menu 162: 0 is a separator.
constexpr int kContextMenu[] = {
    cmd::kShowCursorData,
    0,
    cmd::kUndoZoom,
    cmd::kRedoZoom,
    cmd::kResetZoom,
    0,
    cmd::kSetEvent,
    0,
    cmd::kAxisPropertiesContext,
    cmd::kTitleComments,
    0,
    cmd::kZoomBoth,
    cmd::kZoomX,
    cmd::kZoomY,
};

// Each nonzero id in kContextMenu has a case here; an id added there without one would show as an
// entry with no text.
const char* ContextMenuText(int id) {
  switch (id) {
    case cmd::kShowCursorData:
      return "Show Cursor Data";
    case cmd::kUndoZoom:
      return "Undo Zoom";
    case cmd::kRedoZoom:
      return "Redo Zoom";
    case cmd::kResetZoom:
      return "Reset Zoom";
    case cmd::kSetEvent:
      return "Set Event...";
    case cmd::kAxisPropertiesContext:
      return "&Axis Properties...";
    case cmd::kTitleComments:
      // A doubled ampersand shows as a literal "&", while a single one marks the shortcut letter.
      return "&Title && Comments...";
    case cmd::kZoomBoth:
      return "Zoom Both Axis";
    case cmd::kZoomX:
      return "Zoom X-Axis";
    case cmd::kZoomY:
      return "Zoom Y-Axis";
    default:
      return "";
  }
}
}  // namespace

// MapViewCommands calls this last. Three of the ids here are mapped there too, but without the
// callbacks that set the state of their menu entries.
void CKRReportView::MapDisplayCommands() {
  Map(
      cmd::kAutoRefresh, [this] { OnAutoRefresh(); },
      [this](korvane::CommandUpdate& update) {
        // During a recording the check mark shows whether the graph follows the live data.
        // Otherwise the command is a one-time refresh, so it is never checked and needs a raw data
        // file to be enabled.
        if (m_doc.IsRecording()) {
          update.SetCheck(m_graph.m_bFollowLive == 1);
        } else {
          update.Enable(!m_doc.m_strRawDataPath.empty());
          update.SetCheck(false);
        }
      });
  Map(
      cmd::kHideRemarks, [this] { OnHideRemarks(); },
      [this](korvane::CommandUpdate& update) { update.SetCheck(m_bRemarksHidden); });
  Map(
      cmd::kShowLiveValuesView, [this] { OnShowLiveValues(); },
      [this](korvane::CommandUpdate& update) {
        update.SetCheck(m_doc.Host().Settings().m_bShowLiveValues != 0);
      });
  // With a graph open, its own menu's entry stands in for the program's.
  Map(
      cmd::kShowLiveValues, [this] { OnShowLiveValues(); },
      [](korvane::CommandUpdate& update) { update.Show(false); });
  Map(
      cmd::kIncludeLeaseNumber, [] {}, [](korvane::CommandUpdate& update) { update.SetCheck(true); });
}

void CKRReportView::OnGraphFont() {
  const std::optional<platform::LogFontW> chosen =
      ChooseGraphFont(m_graph.m_font, logicalDpiY(), Runner(), this);
  // Cancel leaves the graph's font alone and skips the repaint.
  if (!chosen) return;
  m_graph.m_font = *chosen;
  update();
}

void CKRReportView::OnAutoRefresh() {
  if (m_doc.IsRecording()) {
    // Only the value 1 means following; any other value is switched to 1.
    m_graph.m_bFollowLive = m_graph.m_bFollowLive == 1 ? 0 : 1;
  } else if (!m_doc.m_strRawDataPath.empty()) {
    m_doc.RefreshFromRawFile();
  }
}

void CKRReportView::OnToggleEmptyScales() {
  // The state variable tells what the next call does: 0 shows, anything else hides. Showing clears
  // the hidden flag of every slot, including those that have a trace; hiding sets it only where
  // the axis type is 0 and leaves the other flags as they are.
  if (m_nEmptyScales == 0) {
    m_graph.m_bScaleHidden.fill(0);
    m_nEmptyScales = 1;
  } else {
    for (int slot = 0; slot < CGraph::kSlotCount; ++slot)
      if (m_graph.m_axis[slot].AxisType == 0) m_graph.m_bScaleHidden[slot] = 1;
    m_nEmptyScales = 0;
  }
  update();
}

void CKRReportView::OnHideRemarks() {
  // The command does nothing while the cursor data is shown.
  if (m_mouse.CursorDataShown()) return;
  m_bRemarksHidden = !m_bRemarksHidden;
  update();
}

void CKRReportView::OnShowLiveValues() {
  // A reference into the host's settings, so the change applies to the program's setting and not
  // only to this window.
  int& shown = m_doc.Host().Settings().m_bShowLiveValues;
  shown = shown != 0 ? 0 : 1;
  update();
}

// A menu opened from the keyboard opens at the pointer, as one opened with the mouse.
void CKRReportView::contextMenuEvent(QContextMenuEvent* event) {
  OnContextMenu(event->reason() == QContextMenuEvent::Mouse ? event->pos() : mapFromGlobal(QCursor::pos()));
  event->accept();
}

// The band is measured from the graph's top (below the live-values strip, when shown).
bool CKRReportView::InTitleBand(QPoint client) {
  // The graph rectangle is derived from the back buffer, which may not exist before the first
  // paint.
  if (m_backBuffer.isNull()) MakeBackBuffer();
  const RECT graph = GraphRect(m_backBuffer);
  if (client.y() < graph.top) return false;
  platform::GdiPainter painter(m_backBuffer);
  GraphDC dc(painter);
  // The hit test takes y relative to the graph's top: with the top at 40, a click at y 55 is
  // tested as 15. The value -2 is the result taken as the title band.
  return GraphPainter(m_graph, dc).HitTestHeader(client.x(), client.y() - graph.top, graph) == -2;
}

void CKRReportView::OnContextMenu(QPoint client) {
  // A click in the title band opens no menu.
  if (InTitleBand(client)) return;
  QMenu menu(this);
  for (int id : kContextMenu) {
    if (id == 0) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(QString::fromLatin1(ContextMenuText(id)));
    // The object name carries the command id as text; it is read back after the menu closes to
    // find the command to run.
    action->setObjectName(QString::number(id));
    // Each entry takes its state from the same Update callbacks as the window's other commands, so
    // the menu reflects the state at the moment it opens.
    korvane::CommandUpdate state(id);
    Update(state);
    action->setEnabled(state.enabled);
    // A command that sets no check state stays a plain entry instead of an unchecked box.
    if (state.checked.value_or(false)) {
      action->setCheckable(true);
      action->setChecked(true);
    }
  }
  const QPoint global = mapToGlobal(client);
  // When m_trackPopup is set it stands in for the menu's own loop and supplies the chosen action,
  // which is why the enabled state is tested again below.
  QAction* chosen = m_trackPopup ? m_trackPopup(menu, global) : menu.exec(global);
  if (chosen == nullptr || !chosen->isEnabled()) return;
  Run(chosen->objectName().toInt());
}

}  // namespace krreport

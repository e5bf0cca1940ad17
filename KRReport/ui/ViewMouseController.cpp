#include "KRReport/ui/ViewMouseController.h"

#include <QPainter>
#include <algorithm>

#include "KRReport/comments/CGraphComment.h"
#include "KRReport/comments/CGraphCommentsCollect.h"
#include "KRReport/data/CKorvaneData.h"
#include "KRReport/ui/CKRReportView.h"
#include "KRReport/ui/CMainFrame.h"
#include "KRReport/ui/dialogs/CDlgAddScale.h"
#include "KRReport/ui/dialogs/CDlgTimeScale.h"
#include "KRReport/ui/graphdraw/GraphDC.h"
#include "platform/gui/GdiLogFont.h"
#include "platform/text/Windows1252.h"

namespace krreport {

namespace {

// The read-out box lists this many samples, the cursor sample fifth.
constexpr int kReadoutRows = 9;
constexpr int kReadoutBefore = 4;
// A drag in the read-out box scrolls one sample per this many pixels.
constexpr int kReadoutDragStep = 10;
// The crosshair stays this far inside the window.
constexpr int kCrosshairInset = 5;
// Half the length of a band's end ticks.
constexpr int kBandTick = 25;
constexpr int kTitle = 0;
constexpr int kRemark = 1;
constexpr int kFirstJobEntry = 2;

bool StrictlyInside(const RECT& r, QPoint p) {
  return p.x() > r.left && p.x() < r.right && p.y() > r.top && p.y() < r.bottom;
}

POINT ToPOINT(QPoint p) { return {p.x(), p.y()}; }

QPen DottedPen(QColor color) {
  QPen pen(color, 1, Qt::DotLine);
  pen.setCosmetic(true);
  return pen;
}

}  // namespace

ViewMouseController::ViewMouseController(CKRReportView& view)
    : m_view(view), m_graph(*view.GetGraph()), m_doc(view.GetDocument()) {
  m_view.setMouseTracking(true);
  m_view.setFocusPolicy(Qt::StrongFocus);
  m_editor.SetOwner(
      &m_view, [this](quintptr wParam, qintptr lParam) { OnEditorNotify(wParam, lParam); },
      [this] { OnEditorSetFocus(); });
  MapZoomCommands();
}

void ViewMouseController::OnLButtonDown(QPoint point) {
  const int pad = RoundHalfUp(m_view.logicalDpiX() * 0.03);
  if (StrictlyInside(m_graph.m_rcPlot, point) && m_nZoomMode != kZoomNone) {
    m_ptBandStart = m_ptBandEnd = ToPOINT(point);
    m_bBandActive = true;
    m_bBandMoved = false;
  }
  const bool areas = m_graph.m_aryAreaRects.size() > 6;
  if (m_graph.m_bShowReadout == 0) {
    if (!m_view.RemarksHidden() && OpenTextEditor(point)) return;
  } else if (areas && point.y() > m_graph.m_aryAreaRects[6].bottom + 5 * pad) {
    // In the read-out box: a press starts a drag (or a click) unless it stops tracking.
    if (!m_bTracking) {
      m_bReadoutDrag = m_bReadoutClick = true;
      m_ptReadoutPress = point;
    } else {
      m_bTracking = false;
    }
  } else {
    m_bTracking = !m_bTracking;
    m_view.update();
  }
  const bool noEditor = m_nEditItem < 0;
  CloseEditor();
  for (int slot = 0; areas && slot < CGraph::kSlotCount; ++slot) {
    if (StrictlyInside(m_graph.m_aryAreaRects[static_cast<std::size_t>(slot)], point)) {
      OpenScaleDialog(slot);
      return;
    }
  }
  // A click that closed an editor does only that: the next one opens the time dialog.
  if (m_graph.m_bShowReadout == 0 && noEditor && areas && StrictlyInside(m_graph.m_aryAreaRects[6], point))
    OpenTimeDialog();
}

void ViewMouseController::OnLButtonUp(QPoint point) {
  if (m_bBandActive) {
    m_bBandActive = false;
    if (m_bBandMoved && m_nZoomMode != kZoomNone) {
      m_ptBandEnd = ClampToPlot(ToPOINT(point), m_graph.m_rcPlot);
      m_zoom.PushZoom(m_graph);
      ApplyBandZoom(m_graph, m_nZoomMode, m_ptBandStart, m_ptBandEnd);
    }
    m_view.update();
  }
  m_bReadoutDrag = false;
  if (m_bReadoutClick) {
    m_bReadoutClick = false;
    OpenEventAtReadout(m_ptReadoutPress);
  }
}

void ViewMouseController::OnMouseMove(QPoint point) {
  m_lastMouse = point;
  if (m_bReadoutDrag) {
    const int dy = point.y() - m_ptReadoutPress.y();
    if (dy > kReadoutDragStep || dy < -kReadoutDragStep) {
      m_graph.m_nCursorSample += dy > 0 ? -1 : 1;
      m_bReadoutClick = false;
      m_ptReadoutPress.setY(point.y());
    }
    // The cursor stays on the data, so the box never empties.
    const int count = m_graph.m_pReportData != nullptr ? m_graph.m_pReportData->GetSampleCount() : 0;
    m_graph.m_nCursorSample = std::clamp(m_graph.m_nCursorSample, 0, std::max(count - 1, 0));
    m_view.update();
  }
  TrackReadout(point);
  const std::string status = PointerStatusText(m_graph, point.x());
  if (!status.empty()) ShowStatusText(platform::fromWindows1252(status));
  if (m_bCursorData) {
    const QRect inner =
        m_view.rect().adjusted(kCrosshairInset, kCrosshairInset, -kCrosshairInset, -kCrosshairInset);
    const QPoint cross = inner.contains(point, true) ? point : QPoint(-1, -1);
    if (cross != m_ptCrosshair) m_view.update();
    m_ptCrosshair = cross;
  }
  if (m_bBandActive) {
    m_ptBandEnd = ClampToPlot(ToPOINT(point), m_graph.m_rcPlot);
    if (!m_bBandMoved && BandMoved(m_nZoomMode, m_ptBandStart, m_ptBandEnd)) {
      // A zoomed range stays: the window no longer follows live data.
      m_bBandMoved = true;
      m_graph.m_bFollowLive = 0;
    }
    m_view.update();
  }
}

// While tracking, the read-out cursor is the last sample at or before the
// pointer's time, held to the data when the pointer is beyond it.
void ViewMouseController::TrackReadout(QPoint point) {
  FileTime64 time = 0;
  std::int64_t offset = 0;
  double fraction = 0;
  if (!m_bTracking || !TimeAtX(m_graph, point.x(), time, offset, fraction)) return;
  if (fraction < 0 || fraction >= 1) return;
  CKorvaneData* set = nullptr;
  int kind = 0, channel = 0;
  if (!m_graph.SelectTraceChannel(m_graph.m_axis[0].AxisType, set, kind, channel) || set == nullptr) return;
  if (set->GetSampleCount() <= 0) return;
  const int sample = SampleAtOrBefore(*set, time);
  if (sample == m_graph.m_nCursorSample) return;
  m_graph.m_nCursorSample = sample;
  m_view.update();
}

void ViewMouseController::OnChar(int key) {
  if (key == 27 && m_bBandActive) {
    m_bBandActive = false;
    m_view.update();
  }
}

void ViewMouseController::ShowStatusText(const QString& text) {
  if (auto* frame = qobject_cast<CMainFrame*>(m_view.window())) frame->SetStatusText(text);
}

// ---- in-place editing -------------------------------------------------------

// Opens the editor over the graph text under the point; false when the point
// is over none (or over a job entry the graph does not have).
bool ViewMouseController::OpenTextEditor(QPoint point) {
  const auto& rects = m_graph.m_aryTextRects;
  const auto hit =
      std::find_if(rects.begin(), rects.end(), [&](const RECT& r) { return StrictlyInside(r, point); });
  if (hit == rects.end()) return false;
  const int item = static_cast<int>(hit - rects.begin());
  const std::u16string* text = nullptr;
  if (item == kTitle) text = &m_graph.m_strTitle;
  if (item == kRemark) text = &m_graph.m_strRemark;
  if (item >= kFirstJobEntry && item - kFirstJobEntry < static_cast<int>(m_graph.m_aryDetails.size()))
    text = &m_graph.m_aryDetails[static_cast<std::size_t>(item - kFirstJobEntry)];
  if (text == nullptr) return false;
  m_nEditItem = item;
  // Bold, at four fifths of the graph font, as a point font of the window.
  platform::LogFontW font = m_graph.m_font;
  font.lfWeight = 700;
  font.lfHeight =
      -8 * platform::mulDiv(static_cast<int>(m_graph.m_font.lfHeight / 1.25), m_view.logicalDpiY(), 72);
  if (!m_editor.ShowControl(m_view.logicalDpiY(), *text, *hit, font, item < kFirstJobEntry)) m_nEditItem = -1;
  return true;
}

void ViewMouseController::CloseEditor() {
  m_nEditItem = -1;
  m_editor.Close();
}

// The caret at the start, nothing selected.
void ViewMouseController::OnEditorSetFocus() {
  if (CCtrlTextBox* box = m_editor.TextBox()) {
    box->moveCursor(QTextCursor::Start);
    box->ensureCursorVisible();
  }
}

// Every keystroke: the graph takes the editor's text and is redrawn.
void ViewMouseController::OnEditorNotify(quintptr wParam, qintptr /*lParam*/) {
  const std::u16string text = m_editor.GetText();
  std::u16string* target = nullptr;
  if (m_nEditItem == kTitle) target = &m_graph.m_strTitle;
  if (m_nEditItem == kRemark) target = &m_graph.m_strRemark;
  if (m_nEditItem >= kFirstJobEntry &&
      m_nEditItem - kFirstJobEntry < static_cast<int>(m_graph.m_aryDetails.size()))
    target = &m_graph.m_aryDetails[static_cast<std::size_t>(m_nEditItem - kFirstJobEntry)];
  if (target != nullptr && *target != text) {
    *target = text;
    m_doc.SetModifiedFlag();
  }
  if ((m_nEditItem == kTitle || m_nEditItem == kRemark) && wParam == 13) m_bReplaceEditor = true;
  m_view.update();
}

// ---- dialogs ------------------------------------------------------------------

void ViewMouseController::RepaintEdited() {
  m_doc.SetModifiedFlag();
  m_view.update();
}

void ViewMouseController::OpenScaleDialog(int slot) {
  CDlgAddScale dialog(
      m_graph, slot, m_doc.IsRecording(), [this] { RepaintEdited(); }, &m_view);
  m_view.Runner()(dialog);
}

void ViewMouseController::OpenTimeDialog() {
  CDlgTimeScale dialog(
      m_graph, [this] { RepaintEdited(); }, &m_view);
  m_view.Runner()(dialog);
}

// A click on a row of the read-out box opens the Event dialog at that sample,
// on the event drawn in that row when there is one.
void ViewMouseController::OpenEventAtReadout(QPoint press) {
  if (m_graph.m_pReportData == nullptr) return;
  CKorvaneData& set = m_graph.m_pReportData->GetActiveSet();
  const int count = set.GetSampleCount();
  // The rows are measured at the resolution the box was drawn at.
  const QImage& drawn = m_view.BackBuffer();
  QImage probe(1, 1, QImage::Format_RGB32);
  probe.setDotsPerMeterX(drawn.isNull() ? probe.dotsPerMeterX() : drawn.dotsPerMeterX());
  probe.setDotsPerMeterY(drawn.isNull() ? probe.dotsPerMeterY() : drawn.dotsPerMeterY());
  platform::GdiPainter painter(probe);
  const int lineHeight = std::max(GraphDC(painter).LineHeight(), 1);
  const int dy = press.y() - m_graph.m_rcReadout.top;
  if (dy < 0 || dy / lineHeight >= kReadoutRows) return;
  const int k = std::max(m_graph.m_nCursorSample - kReadoutBefore, 0) + dy / lineHeight;
  if (k >= count) return;
  const FileTime64 time = set.GetSampleTime(k);
  const FileTime64 before = set.GetSampleTime(std::max(k - 1, 0));
  const FileTime64 after = set.GetSampleTime(std::min(k + 1, count - 1));
  int eventIndex = -1;
  for (int e = 0; e < m_doc.m_events.GetCount(); ++e) {
    const auto start = static_cast<FileTime64>(m_doc.m_events.GetAt(e)->m_timeStart);
    if (before < start && start < after) eventIndex = e;
  }
  m_doc.Host().RunEventDialog(m_doc, eventIndex, time);
  m_view.update();
}

// ---- crosshair and band -------------------------------------------------------

void ViewMouseController::DrawOverGraph(QImage& image) {
  if (m_bReplaceEditor && (m_nEditItem == kTitle || m_nEditItem == kRemark))
    m_editor.Reposition(m_graph.m_aryTextRects[static_cast<std::size_t>(m_nEditItem)]);
  m_bReplaceEditor = false;
  DrawMouseFigures(image);
}

// The figures the mouse draws, inverted over the graph as the pointer moves.
void ViewMouseController::DrawMouseFigures(QImage& image) const {
  if (m_ptCrosshair.x() < 0 && !m_bBandActive) return;
  QPainter painter(&image);
  painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  if (m_ptCrosshair.x() >= 0) {
    painter.setPen(DottedPen(QColor(0, 255, 0)));
    painter.drawLine(m_ptCrosshair.x(), 0, m_ptCrosshair.x(), image.height());
    painter.drawLine(0, m_ptCrosshair.y(), image.width(), m_ptCrosshair.y());
  }
  if (m_bBandActive) DrawZoomBand(painter);
}

void ViewMouseController::DrawZoomBand(QPainter& painter) const {
  painter.setPen(DottedPen(Qt::black));
  const int x0 = m_ptBandStart.x, y0 = m_ptBandStart.y, x1 = m_ptBandEnd.x, y1 = m_ptBandEnd.y;
  if (m_nZoomMode == kZoomTime) {
    painter.drawLine(x0, y0, x1, y0);
    painter.drawLine(x0, y0 - kBandTick, x0, y0 + kBandTick);
    painter.drawLine(x1, y0 - kBandTick, x1, y0 + kBandTick);
  } else if (m_nZoomMode == kZoomScales) {
    painter.drawLine(x0, y0, x0, y1);
    painter.drawLine(x0 - kBandTick, y0, x0 + kBandTick, y0);
    painter.drawLine(x0 - kBandTick, y1, x0 + kBandTick, y1);
  } else if (m_nZoomMode == kZoomBoth) {
    const QPoint corners[] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    painter.drawPolygon(corners, 4);
  }
}

}  // namespace krreport

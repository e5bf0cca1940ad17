/*
 * Draws traces into a cached image and copies that image to the widget. Changes mark the cache
 * stale through Invalidate and ask for a paint; OnPaint redraws only if the mark is set or the
 * size differs. Two atomic flags join the threads: one for a stale image, one for a repaint
 * already queued.
 */
#include "Scrivo/ui/CGraph.h"

#include <QPainter>
#include <QThread>

namespace scrivo::live {
namespace {

constexpr platform::COLORREF kField = platform::rgb(255, 255, 255);
constexpr platform::COLORREF kDivision = platform::rgb(190, 190, 190);

// `points` as the painter takes them, in `out` (one buffer for every trace of a paint).
const std::vector<platform::GdiPoint>& DevicePoints(const std::vector<GraphPoint>& points,
                                                    std::vector<platform::GdiPoint>& out) {
  // Resizing keeps the vector's capacity, so later traces of the same paint seldom need a new
  // allocation. The result refers to `out` and lasts until the next call with it.
  out.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) out[i] = {points[i].x, points[i].y};
  return out;
}

}  // namespace

CGraph::CGraph(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The image covers the whole pane, so Qt need not clear the background before each paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CGraph::Invalidate() {
  m_bImageStale = true;
  if (QThread::currentThread() == thread()) {
    update();
    return;
  }
  // If a repaint is already waiting, it will show this change as well, so a fast feed puts one
  // event in the queue instead of one per sample.
  if (m_bRepaintQueued.exchange(true)) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before update, so a change that comes in from now on queues a repaint of its
        // own.
        m_bRepaintQueued = false;
        update();
      },
      Qt::QueuedConnection);
}

QImage CGraph::Render(QSize client) const {
  QImage image(client, QImage::Format_RGB32);
  RenderInto(image);
  return image;
}

void CGraph::RenderInto(QImage& image) const {
  image.fill(Qt::black);
  platform::GdiPainter dc(image);
  // The lock is held for the whole drawing, so the traces cannot change halfway; a Change from
  // another thread waits until it ends.
  Read([&](const GraphTraces& traces) {
    PaintGraph(dc, traces, image.size());
    return 0;
  });
}

void CGraph::paintEvent(QPaintEvent*) { OnPaint(); }

// Drawn off-screen and copied to the pane in one transfer; a paint with
// no change since the last one (an expose, a grab) copies the same image.
void CGraph::OnPaint() {
  if (m_image.size() != size()) {
    m_image = QImage(size(), QImage::Format_RGB32);
    m_bImageStale = true;
  }
  // The mark is cleared before the drawing starts. A change made during it sets the mark again and
  // the next paint redraws; clearing afterwards would lose that change.
  if (m_bImageStale.exchange(false)) RenderInto(m_image);
  QPainter(this).drawImage(0, 0, m_image);
}

// The logical extent of the set-up stretched to the pane's present size.
void PrepareDC(platform::GdiPainter& dc, const GraphTraces& traces, QSize client) {
  platform::GdiMapping mapping;
  mapping.mode = platform::MapMode::Anisotropic;
  // An extent of 0 cannot be scaled to the pane, so at least 1 is used in each direction.
  mapping.windowExtent = QSize(std::max(traces.Width(), 1), std::max(traces.Height(), 1));
  mapping.windowOrigin = {traces.Origin().x, traces.Origin().y};
  mapping.viewportExtent = client;
  dc.setMapping(mapping);
}

void PaintGraph(platform::GdiPainter& dc, const GraphTraces& traces, QSize client) {
  // Filled before PrepareDC, while coordinates are still device pixels; under the stretched
  // mapping the frame would not stay one pixel wide.
  dc.fillRect({1, 1, client.width() - 1, client.height() - 1}, kField);
  PrepareDC(dc, traces, client);
  if (!traces.Headers().empty()) {
    dc.selectPen({platform::GdiPen::Style::Dash, 0, kDivision});
    for (int x : traces.DivisionXs()) {
      dc.moveTo(x, 0);
      dc.lineTo(x, traces.Height());
    }
  }
  std::vector<platform::GdiPoint> points;
  for (int i = 0; i < traces.TraceCount(); ++i) {
    dc.selectPen({platform::GdiPen::Style::Solid, 0, traces.Trace(i).crColour});
    dc.polyline(DevicePoints(traces.Points(i), points));
  }
  const int selected = traces.m_nSelectedTrace;
  // With a single trace there is nothing to set it apart from, so the second, heavier drawing
  // needs at least two. An index outside the traces selects none.
  if (selected >= 0 && selected < traces.TraceCount() && traces.TraceCount() >= 2) {
    dc.selectPen({platform::GdiPen::Style::Solid, 1, traces.Trace(selected).crColour});
    dc.polyline(DevicePoints(traces.Points(selected), points));
  }
  dc.setMapModeText();
}

}  // namespace scrivo::live

#pragma once
// A live graph pane of the logger's main window: a strip chart of the
// recorded samples of the last time frame, one trace per graphed channel.
// The raw recording thread feeds it while the window thread paints it and
// changes its set-up, so every use of its traces goes through `Change` or
// `Read` under the pane's lock; a change from another thread queues the
// repaint to the window thread. The pane takes no mouse input: moves and
// clicks reach the main window.

#include <QImage>
#include <QWidget>
#include <atomic>
#include <mutex>
#include <utility>

#include "Scrivo/display/GraphTraces.h"
#include "platform/gui/GdiPainter.h"

namespace scrivo::live {

class CGraph : public QWidget {
 public:
  explicit CGraph(QWidget* parent = nullptr);

  // Runs `change` on the traces under the lock, then asks for a repaint
  // (queued to the window thread; one at a time however fast the feed runs).
  template <class F>
  void Change(F&& change) {
    {
      std::lock_guard lock(m_mutex);
      std::forward<F>(change)(m_traces);
    }
    Invalidate();
  }
  template <class F>
  auto Read(F&& read) const {
    std::lock_guard lock(m_mutex);
    return std::forward<F>(read)(std::as_const(m_traces));
  }

  // The pane drawn at `client` size, as the screen gets it.
  QImage Render(QSize client) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Invalidate();
  void OnPaint();
  void RenderInto(QImage& image) const;

  mutable std::mutex m_mutex;
  GraphTraces m_traces;
  std::atomic<bool> m_bRepaintQueued{false};
  QImage m_image;                         // the pane as last painted (window thread)
  std::atomic<bool> m_bImageStale{true};  // the traces changed since
};

// Black one-pixel frame, white field, the dashed time divisions once there
// is a sample, every trace's polyline and the selected one again on top;
// the traces' logical extent is stretched to `client`.
void PaintGraph(platform::GdiPainter& dc, const GraphTraces& traces, QSize client);
void PrepareDC(platform::GdiPainter& dc, const GraphTraces& traces, QSize client);

}  // namespace scrivo::live

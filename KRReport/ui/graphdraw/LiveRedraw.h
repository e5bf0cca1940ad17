#pragma once
// The live view's redraw between timer ticks. While a recording grows inside
// the shown time window and nothing else about the page changed (scales,
// window, texts, font, size), the picture differs only by the traces' new
// stretch: that stretch is drawn onto the last picture, from each trace's
// last drawn sample on, instead of drawing the whole page again. Anything
// else draws the whole page.

#include <QImage>
#include <cstdint>
#include <vector>

#include "KRReport/graph/GraphTypes.h"

namespace krreport {

class CGraph;

class LiveRedraw {
 public:
  // What the page depends on besides the data: the graph's record, its data
  // binding and read-out state, the page rectangle and `extra` (the view's
  // own switches). The graph is only read.
  static std::vector<std::uint8_t> PageKey(const CGraph& graph, const RECT& page, std::uint32_t extra);

  // Draws only the new samples onto `image`, which must hold the picture of
  // the last whole draw or of the last call; false (nothing drawn) when the
  // page changed otherwise and must be drawn whole.
  bool DrawNewSamples(CGraph& graph, QImage& image, const std::vector<std::uint8_t>& key);
  // Records the state of a whole draw just made.
  void NoteWholeDraw(CGraph& graph, std::vector<std::uint8_t> key);
  // The next draw is whole.
  void Forget() { m_key.clear(); }

 private:
  std::vector<std::uint8_t> m_key;
  int m_nDrawnSamples = 0;
};

}  // namespace krreport

/*
 * Computes the place and visibility of the main window's controls without touching a window.
 * LayoutControls fills in the common parts, runs one layout function chosen by data type,
 * orientation and mode, and finishes with UpdateModeButton, which settles what is shown. Within a
 * layout the rows come first, since the list, buttons and panes are measured from them, and the
 * window size is derived last. The pixel figures in the comments below use the default geometry.
 */
#include "Scrivo/display/MainLayout.h"

#include <algorithm>

#include "Scrivo/channels/DataType.h"
#include "Scrivo/display/GraphPanes.h"
#include "Scrivo/display/ValueDisplay.h"

namespace scrivo {
namespace {

// Working set of one LayoutControls call. It refers to that call's state, geometry and result, so
// it must not outlive them; A and B are copies of the time field and show button boxes, the
// anchors of the layouts.
struct Ctx {
  const MainLayoutState& s;
  const DialogGeometry& g;
  MainLayout& l;
  int rows;
  Box A, B;

  // Meaningful only once the rows are placed, and needs rows to be at least 1, since 0 would index
  // outside the array.
  const Box& LastValue() const { return l.values[static_cast<std::size_t>(rows - 1)].box; }
  const Box& LastGauge() const { return l.gauges[static_cast<std::size_t>(rows - 1)].box; }
  // Row 0's gauge button: every row's stands at the same x in the vertical layouts.
  int GaugeRight() const { return l.gauges[0].box.right(); }
};

Box FromEdges(int left, int top, int right, int bottom) { return {left, top, right - left, bottom - top}; }

// Rows past the data type's count still get their boxes but have value and caption hidden. The
// gauge button follows its own flag instead of the row count, and is left out of RowRect.
void PlaceRow(Ctx& c, int row, const Box& value, const Box& caption, const Box& gauge) {
  const auto i = static_cast<std::size_t>(row);
  const bool shown = row < c.rows;
  c.l.values[i] = {value, shown};
  c.l.captions[i] = {caption, shown};
  c.l.gauges[i] = {gauge, c.s.gaugeRows[i]};
  c.l.RowRect[i] = United(caption, value);
}

void ShowReportGroup(Ctx& c, bool shown) {
  for (Placed* p : {&c.l.show, &c.l.open, &c.l.reportText, &c.l.frameAbove, &c.l.frameBelow})
    p->shown = shown;
}

// Top-axis label 10 left of the pane ending 1 above it, bottom-axis label 1 below it.
void StandardAxisLabels(Ctx& c, int pane) {
  PaneControls& p = c.l.panes[static_cast<std::size_t>(pane)];
  const Box& at = p.pane.box;
  p.topAxis.box = c.g.axisLabel.at(at.left - 10, at.top - 1 - c.g.axisLabel.height);
  p.bottomAxis.box = c.g.axisLabel.at(at.left - 10, at.bottom() + 1);
}

void SetPane(Ctx& c, int pane, const Box& box) {
  c.l.panes[static_cast<std::size_t>(pane)].pane.box = box;
  StandardAxisLabels(c, pane);
}

// Rows are stacked below the show button at a step of 47: the values start at y 119, 166 and so
// on, each with its caption 15 above. The list starts at x 218, to the right of the gauge buttons.
void Vertical(Ctx& c) {
  const Box &A = c.A, &B = c.B;
  for (int i = 0, y = B.bottom() + 33; i < kValuePositions; ++i, y += 47) {
    PlaceRow(c, i, c.g.value.at(A.left, y), c.g.caption.at(A.left, y - 15),
             c.g.gaugeButton.at(A.left + 168, y));
  }
  const Box list = Box{A.left + c.GaugeRight(), B.bottom() + 18, 170, 250};
  c.l.list.box = list;
  const Box monitor =
      c.g.monitorButton.at(A.right() + 10 - c.g.monitorButton.width, c.LastValue().bottom() + 10);
  c.l.monitor.box = monitor;
  c.l.mode.box = c.g.modeButton.at(list.left, B.top);
  int lowestPane = 0;
  const int panes = live::PaneCount(c.s.dataType);
  if (panes > 1) {
    c.l.hover = true;
    // The step of 100 less the height of 70 leaves 30 between panes, exactly enough for one pane's
    // bottom label and the next one's top label, each 14 high and 1 away from its pane. A taller
    // pane or label needs a larger step.
    for (int k = 0; k < panes; ++k)
      SetPane(c, k, Box{A.right() + 20, B.bottom() + 18 + 100 * k, list.right() - (A.right() + 20), 70});
    lowestPane = c.l.panes[static_cast<std::size_t>(panes - 1)].pane.box.bottom();
  } else {
    // The single pane ends level with the last used row, so its height depends on the data type:
    // one row gives y 104 to 149.
    SetPane(c, 0, FromEdges(list.left, B.bottom() + 18, list.right(), c.LastValue().bottom()));
    lowestPane = c.l.panes[0].pane.box.bottom();
  }
  c.l.height = c.LastValue().bottom() + B.bottom() + 23;
  // With the monitor closed the window ends just past the monitor button, at 220 for several panes
  // or 270 for one.
  if (!c.s.monitor) {
    c.l.width = monitor.right() + (panes > 1 ? 20 : 70);
    return;
  }
  c.l.width = list.right() + 20;
  // Opening the monitor can only add height. Four rows need 399, but the list ends at 354 and asks
  // for 414, so 414 is used.
  c.l.height = std::max(c.l.height, c.s.graphMode ? lowestPane + 10 : list.bottom() + 60);
}

// Rows become columns to the right of the time field, 170 apart from x 210, with the caption on
// top, the value below it and the gauge button at the bottom. List and panes hang below the gauge
// buttons, which end at y 90.
void Horizontal(Ctx& c) {
  const Box& A = c.A;
  for (int i = 0, x = A.right() + 20; i < kValuePositions; ++i, x += c.g.value.width + 10) {
    PlaceRow(c, i, c.g.value.at(x, A.top + 16), c.g.caption.at(x, A.top),
             c.g.gaugeButton.at(x + 10, A.top + 50));
  }
  const int gaugeBottom = c.LastGauge().bottom();
  const Box list{A.right() + 20, gaugeBottom + 10, 410, 100};
  c.l.list.box = list;
  const Box monitor =
      c.g.monitorButton.at(c.LastValue().right() + 10, gaugeBottom - c.g.monitorButton.height);
  // The monitor button follows the last used column, so fewer rows move it left and narrow the
  // closed window.
  c.l.monitor.box = monitor;
  c.l.mode.box = c.g.modeButton.at(A.right() - c.g.modeButton.width, gaugeBottom + 10);
  int lastPaneRight = 0;
  const int panes = live::PaneCount(c.s.dataType);
  if (panes > 1) {
    c.l.hover = true;
    // Panes are 170 wide at a step of 200. Starting 16 below the gauge buttons leaves room for the
    // 14 high top label with a pixel on either side.
    for (int k = 0; k < panes; ++k)
      SetPane(
          c, k,
          FromEdges(A.right() + 20 + 200 * k, gaugeBottom + 16, A.right() + 190 + 200 * k, list.bottom()));
    lastPaneRight = c.l.panes[static_cast<std::size_t>(panes - 1)].pane.box.right();
  } else {
    SetPane(c, 0, FromEdges(A.right() + 20, gaugeBottom + 10, c.LastValue().right() + 10, list.bottom()));
    lastPaneRight = c.l.panes[0].pane.box.right();
  }
  if (!c.s.monitor) {
    c.l.width = monitor.right() + 16;
    c.l.height = gaugeBottom + 60;
    return;
  }
  c.l.height = list.bottom() + 70;
  // Either the monitor button or the monitor's content can reach furthest right: five panes end at
  // 1180, and the width then becomes 1196 unless the button lies beyond.
  c.l.width = std::max(monitor.right(), c.s.graphMode ? lastPaneRight : list.right()) + 16;
}

void LayoutDataType10VerticalGraph(Ctx& c) {
  const Box& A = c.A;
  // Row 0 starts at y 74 with its gauge button at 39, which is where the report group stands (38
  // to 92), so the group has to be hidden.
  ShowReportGroup(c, false);
  // The step of 140 equals that of the panes below, which keeps row k beside pane k. Change both
  // together.
  for (int i = 0, y = A.bottom() + 40; i < kValuePositions; ++i, y += 140) {
    PlaceRow(c, i, c.g.narrowValue.at(A.left, y), c.g.caption.at(A.left + 53, y - 22),
             c.g.gaugeButton.at(A.left, y - 35));
  }
  const int valueRight = c.l.values[0].box.right();
  const Box list{A.left + valueRight - 10, A.bottom() + 15, 170, 250};
  // The list is not shown in this mode, but its left edge still anchors the monitor button: 160 -
  // 5 - 110 gives x 45.
  c.l.list.box = list;
  const Box monitor =
      c.g.monitorButton.at(list.left - 5 - c.g.monitorButton.width, c.LastValue().bottom() + 5);
  c.l.monitor.box = monitor;
  c.l.mode.box = c.g.modeButton.at(monitor.left - 10 - c.g.modeButton.width, monitor.top);
  c.l.hover = true;
  for (int k = 0; k < 5; ++k) {
    PaneControls& p = c.l.panes[static_cast<std::size_t>(k)];
    // The shown flags are set here because UpdateModeButton skips the panes in this mode. The
    // labels are 40 wide and start 40 left of the pane, so they end exactly at its edge.
    p.pane = {Box{A.left + valueRight + 30, 5 + 140 * k, 250, 130}, true};
    p.topAxis = {c.g.axisLabel.at(p.pane.box.left - 40, p.pane.box.top), true};
    p.bottomAxis = {c.g.axisLabel.at(p.pane.box.left - 40, p.pane.box.bottom() - 10), true};
    p.axisRightAligned = true;
  }
  c.l.height = c.l.panes[4].pane.box.bottom() + 60;
  c.l.width = c.l.panes[4].pane.box.right() + 20;
}

// Used when the vertical graph is not on view, so no pane is placed and each keeps the template
// box. The row step of 45 is the caption's 15 plus the value's 30, which makes neighbouring rows
// touch without a gap.
void LayoutDataType10Vertical(Ctx& c) {
  const Box& B = c.B;
  for (int i = 0, y = B.bottom() + 18; i < kValuePositions; ++i, y += 45) {
    const Box value = c.g.narrowValue.at(B.left, y + 15);
    PlaceRow(c, i, value, c.g.caption.at(B.left, y), c.g.gaugeButton.at(B.left + value.right(), y + 10));
  }
  const Box list{B.left + c.GaugeRight(), B.bottom() + 18, 170, 250};
  c.l.list.box = list;
  const Box monitor =
      c.g.monitorButton.at(list.left - 10 - c.g.monitorButton.width, c.LastValue().bottom() + 10);
  c.l.monitor.box = monitor;
  c.l.mode.box = c.g.modeButton.at(list.left, B.top);
  c.l.hover = true;
  c.l.height = c.LastValue().bottom() + B.bottom() + 23;
  if (!c.s.monitor) {
    c.l.width = monitor.right() + 20;
    return;
  }
  c.l.width = list.right() + 20;
  c.l.height = std::max(c.l.height, list.bottom() + 60);
}

// The rows stand side by side, 160 apart, with the gauge button above the value. The panes have
// two arrangements, and only the second, for the open monitor in graph mode, is ever seen.
void LayoutDataType10Horizontal(Ctx& c) {
  const Box& A = c.A;
  Box caption = c.g.caption;
  caption.width -= 10;
  for (int i = 0, x = A.right() + 20; i < kValuePositions; ++i, x += c.g.narrowValue.width + 10) {
    PlaceRow(c, i, c.g.narrowValue.at(x, A.top + 35), caption.at(x + 53, A.top + 13),
             c.g.gaugeButton.at(x, A.top));
  }
  const Box last = c.LastValue();
  const Box list{A.right() + 20, last.bottom() + 10, 410, 100};
  c.l.list.box = list;
  const Box monitor = c.g.monitorButton.at(last.right() + 10, last.bottom() - c.g.monitorButton.height);
  c.l.monitor.box = monitor;
  c.l.mode.box = c.g.modeButton.at(monitor.left, monitor.top - 5 - c.g.modeButton.height);
  c.l.hover = true;
  // UpdateModeButton hides the panes in this branch; they get places all the same, and the window
  // is sized by the buttons and the list alone.
  if (!c.s.monitor || !c.s.graphMode) {
    for (int k = 0; k < 5; ++k)
      SetPane(
          c, k,
          FromEdges(A.right() + 20 + 200 * k, last.bottom() + 16, A.right() + 190 + 200 * k, list.bottom()));
    c.l.width = (c.s.monitor ? std::max(monitor.right(), list.right()) : monitor.right()) + 16;
    c.l.height = c.s.monitor ? list.bottom() + 70 : last.bottom() + 60;
    return;
  }
  for (int k = 0; k < 5; ++k) {
    PaneControls& p = c.l.panes[static_cast<std::size_t>(k)];
    const Box pane{A.left + 250 * k, last.bottom() + 28, 230, 140};
    const Box& label = c.g.axisLabel;
    p.pane = {pane, true};
    p.topAxis = {label.at(pane.left - 10, pane.top - 1 - label.height), true};
    // The top label covers pane.left - 10 to pane.left + 30, so a caption starting at 40 clears it
    // by 10.
    p.caption = {c.g.paneCaption.at(pane.left + 40, pane.top - 1 - c.g.paneCaption.height), true};
    p.bottomAxis = {label.at(pane.left - 10, pane.bottom() + 1), true};
  }
  c.l.width = std::max(c.l.panes[4].pane.box.right(), monitor.right()) + 16;
  c.l.height = c.l.panes[4].bottomAxis.box.bottom() + 60;
}

// What the monitor area shows (the mode button's part of the layout).
void UpdateModeButton(Ctx& c) {
  const MainLayoutState& s = c.s;
  MainLayout& l = c.l;
  // Both texts name what a click leads to, not the present state: in graph mode the button offers
  // the raw data.
  l.modeText = s.graphMode ? "Raw Data" : "Graph";
  l.monitorText = s.monitor ? "Hide <<<" : "Monitor >>>";
  l.mode.shown = s.monitor;
  l.list.shown = s.monitor && !s.graphMode;
  const bool graph = s.monitor && s.graphMode;
  const bool ownLayout = DataTypeTraitsOf(s.dataType).bOwnLayout;
  for (int k = 0; k < 5; ++k) {
    PaneControls& p = l.panes[static_cast<std::size_t>(k)];
    bool pane = graph && live::PaneUsed(s.dataType, k);
    // Panes of a single channel always carry their labels, while a pane shared by several channels
    // shows them only when hover is set.
    bool axes = pane && (live::SingleChannelPanes(s.dataType) || l.hover);
    if (ownLayout && s.orientation == 0 && graph) continue;  // placed and shown by its layout
    p.pane.shown = pane;
    p.topAxis.shown = p.bottomAxis.shown = axes;
    p.caption.shown = pane && ownLayout && s.orientation == 1;
  }
}

}  // namespace

// The smallest box around both, including a gap between them. A caption at y 104, 15 high, and a
// value at 119, 30 high, give one box from 104 to 149.
Box United(const Box& a, const Box& b) {
  const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
  return FromEdges(left, top, std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom()));
}

MainLayout LayoutControls(const MainLayoutState& state, const DialogGeometry& g) {
  MainLayout l;
  const int dataType = korvane::NormaliseDataType(state.dataType);
  Ctx c{state, g, l, RowsPerDataType(dataType), g.timeField, g.showButton};
  // A starting value only: the layouts with several panes set it to true, whatever the state says.
  l.hover = state.hover;
  l.time = {g.timeField, true};
  l.show = {g.showButton, true};
  l.open = {g.openButton, true};
  l.reportText = {g.reportText, true};
  l.frameAbove = {g.frameAbove, true};
  l.frameBelow = {g.frameBelow, true};
  l.monitor.shown = true;
  // Gives each pane a usable extent even when the chosen layout does not place it.
  for (PaneControls& p : l.panes) p.pane.box = g.paneTemplate;
  if (DataTypeTraitsOf(dataType).bOwnLayout) {
    if (state.orientation == 0 && state.monitor && state.graphMode) {
      LayoutDataType10VerticalGraph(c);
    } else if (state.orientation == 0) {
      LayoutDataType10Vertical(c);
    } else {
      LayoutDataType10Horizontal(c);
    }
  } else if (state.orientation == 0) {
    Vertical(c);
  } else {
    Horizontal(c);
  }
  // Has to run after the layout, because it reads the hover flag the layout may have set and
  // writes the final shown flags of the list, the mode button and most panes.
  UpdateModeButton(c);
  return l;
}

// Tests the rows in order and returns the first hit. In the standard vertical layout row 0 covers
// y 104 to 148 and row 1 starts at 151, so a point at 149 or 150 belongs to no row.
int RowAt(const MainLayout& layout, int x, int y) {
  for (int row = 0; row < kValuePositions; ++row) {
    if (layout.RowRect[static_cast<std::size_t>(row)].contains(x, y)) return row;
  }
  return -1;
}

// Hover alone is not enough, because the raw data view shows no pane for the labels to belong to.
bool PaneOneAxisShown(const MainLayoutState& state, bool hover) { return state.graphMode && hover; }

}  // namespace scrivo

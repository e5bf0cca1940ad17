#pragma once
// Where the main window's controls stand for the running data type, the
// orientation (0 vertical, 1 horizontal), the monitor and graph-mode flags,
// and what is shown. Positions are pixels in the window's client area; a
// box's right and bottom edges are exclusive. The control sizes the rules
// keep are one geometry table (DialogGeometry), fixed here because the
// rules give positions only.

#include <array>

#include "Scrivo/core/MainTimerChain.h"

namespace scrivo {

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool contains(int x, int y) const { return x >= left && x < right() && y >= top && y < bottom(); }
  Box at(int x, int y) const { return {x, y, width, height}; }
  bool operator==(const Box&) const = default;
};
Box United(const Box& a, const Box& b);

struct Placed {
  Box box;
  bool shown = false;
};

// The sizes (and the fixed places of the time field and report group) of
// the dialog's controls.
struct DialogGeometry {
  Box timeField{10, 10, 180, 24};    // A
  Box reportText{10, 42, 180, 14};   // 1097
  Box frameAbove{10, 38, 180, 2};    // 1098
  Box showButton{10, 60, 85, 26};    // B
  Box openButton{105, 60, 85, 26};   // 1077
  Box frameBelow{10, 90, 180, 2};    // 1099
  Box value{0, 0, 160, 30};          // 1005 ...
  Box narrowValue{0, 0, 150, 30};    // data type 10's value fields
  Box caption{0, 0, 160, 15};        // 1001 ...
  Box gaugeButton{0, 0, 30, 30};     // 1065 ...
  Box monitorButton{0, 0, 110, 26};  // 1078
  Box modeButton{0, 0, 110, 26};     // 1084
  Box axisLabel{0, 0, 40, 14};       // 1085 ...
  Box paneCaption{0, 0, 160, 14};    // 1100 ...
  Box paneTemplate{0, 0, 166, 18};   // a pane's size before any layout: the graph's extent
};
inline constexpr DialogGeometry kDialogGeometry{};

struct PaneControls {
  Placed pane, caption, topAxis, bottomAxis;
  bool axisRightAligned = false;
};

struct MainLayoutState {
  int dataType = 0;
  int orientation = 0;
  bool monitor = false;
  bool graphMode = false;
  bool hover = false;                             // pane 1's axis labels wanted (kept for hover selection)
  std::array<bool, kValuePositions> gaugeRows{};  // an entry with a gauge program names the row
};

struct MainLayout {
  std::array<Placed, kValuePositions> values, captions, gauges;
  std::array<Box, kValuePositions> RowRect{};
  Placed time, show, open, reportText, frameAbove, frameBelow, list, monitor, mode;
  std::array<PaneControls, 5> panes;
  const char* modeText = "Graph";
  const char* monitorText = "Monitor >>>";
  int width = 0, height = 0;  // the client area
  bool hover = false;
};

// The layout and then the shown state of the monitor's content.
MainLayout LayoutControls(const MainLayoutState& state, const DialogGeometry& g = kDialogGeometry);
// The row whose `RowRect` holds (x, y), or -1.
int RowAt(const MainLayout& layout, int x, int y);
// Whether pane 1's axis labels show for the hover flag `hover`.
bool PaneOneAxisShown(const MainLayoutState& state, bool hover);

}  // namespace scrivo

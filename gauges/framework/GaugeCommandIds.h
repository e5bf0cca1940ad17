#pragma once
// The command ids both gauge programs give the same meaning, named once.
// Each program names its own in its ui/CommandIds.h.

namespace gauges {

enum GaugeCommand : int {
  kZoom100 = 32771,
  kExit = 32774,
  kRestore = 32777,
  kSubGauge = 32778,
  kAlwaysOnTop = 32779,
  kResetMaximum = 32780,
  kEditSubGauge = 32781,
  kZoomOut = 32785,
  kZoomIn = 32786,
  kStopTimer = 32787,
  kStartTimer = 32788,
  kMarker = 32799,
  kSaveGaugePosition = 32801,
  kSubGaugeAppearance = 32909,
  kEditGaugeList = 32910,
  // One command per gauge of the list, first to last.
  kFirstGauge = 32911,
  kLastGauge = 33165,
  kAbout = 57664,
  kAppExit = 57665,
};

}  // namespace gauges

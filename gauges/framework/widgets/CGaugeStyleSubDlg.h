#pragma once
// "Sub Gauge Appearance": the sub dial's style (dial geometry, numbers, unit
// scale) and its place on the main face, applied live (the variant's sub
// style command to the window). The place lives in the main style; the
// window hands it in with SetPlacement and takes it back from GetStyle.

#include "gauges/framework/widgets/StyleDialog.h"

namespace gauges {
inline namespace widgets {

class CGaugeStyleSubDlg : public StyleDialog {
  Q_OBJECT

 public:
  explicit CGaugeStyleSubDlg(const GaugeVariant& variant, QWidget* parent = nullptr);

  void SetPlacement(double scale, double position, float angle);
};

}  // namespace widgets
}  // namespace gauges

#pragma once
// The calibration dialog's live capture of one calibration point: the
// channel's frequency (RTD input) or voltage, averaged every 500 ms.

#include "shared/calibration/LiveCapture.h"

namespace calorin {

class LiveCapture : public korvane::LiveCapture {
 public:
  LiveCapture(int channel, bool frequencyInput, QObject* parent = nullptr);
};

}  // namespace calorin

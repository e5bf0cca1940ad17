#pragma once
// Analog input descriptor: the f32 voltage of its channel, damped.

#include "shared/channels/OBasicData.h"

namespace korvane {

class OAnalogData : public OBasicData {
 public:
  explicit OAnalogData(ChannelNumbering numbering = ChannelNumbering::TwoBoxes);
  double GetValue(const RawAcquisitionRecord& record) override;
};

}  // namespace korvane

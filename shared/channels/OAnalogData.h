#pragma once
// Analog input descriptor: the f32 voltage of its channel, damped.

#include "shared/channels/OBasicData.h"

namespace korvane {
inline namespace channels {

class OAnalogData : public OBasicData {
 public:
  explicit OAnalogData(ChannelNumbering numbering = ChannelNumbering::TwoBoxes);
  double GetValue(const RawAcquisitionRecord& record) override;
};

}  // namespace channels
}  // namespace korvane

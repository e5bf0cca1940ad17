#pragma once
// Counter input descriptor: the count of the channel's last counter period
// as counts per second, damped.

#include "shared/channels/OBasicData.h"

namespace korvane {
inline namespace channels {

class ODigitalData : public OBasicData {
 public:
  explicit ODigitalData(ChannelNumbering numbering = ChannelNumbering::TwoBoxes);
  double GetValue(const RawAcquisitionRecord& record) override;
};

}  // namespace channels
}  // namespace korvane

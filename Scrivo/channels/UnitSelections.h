#pragma once
// The main dialog's nine unit selections (indexes into the units' lists),
// with the defaults of a logger without settings. A new channel entry takes
// the selection of its kind's quantity.

#include "Scrivo/channels/ChannelKind.h"

namespace scrivo {

struct UnitSelections {
  int depth = 0;
  int speed = 0;
  int tension = 0;
  int pressure = 0;
  int temperature = 0;
  int volume = 0;
  int flowRateTime = 3;
  int lineThickness = 0;
  int tach = 1;

  // 0 for the kinds without a unit (Date, Time).
  int SelectionFor(int kind) const;
};

}  // namespace scrivo

/*
 * Finds the unit index for a channel kind through the kind's quantity, so two kinds with the same
 * quantity share one selection.
 */
#include "Scrivo/channels/UnitSelections.h"

namespace scrivo {

int UnitSelections::SelectionFor(int kind) const {
  switch (UnitQuantityOf(kind)) {
    case UnitQuantity::Depth:
      return depth;
    case UnitQuantity::Speed:
      return speed;
    case UnitQuantity::Tension:
      return tension;
    case UnitQuantity::Pressure:
      return pressure;
    case UnitQuantity::Temperature:
      return temperature;
    case UnitQuantity::FlowRateTime:
      return flowRateTime;
    case UnitQuantity::Volume:
      return volume;
    case UnitQuantity::LineThickness:
      return lineThickness;
    case UnitQuantity::Tach:
      return tach;
    case UnitQuantity::None:
      break;
  }
  // Reached for kinds without a unit; index 0 keeps the result defined.
  return 0;
}

}  // namespace scrivo

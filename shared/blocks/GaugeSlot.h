#pragma once
// A program's place in the process-ID map. The same number is the notice's
// second parameter and the channel kind of the quantity the program serves.
// The logger, the collar-locator meter and the report program hold no slot.

namespace korvane {
inline namespace blocks {

enum GaugeSlot : int {
  kSlotFathomel = 2,  // the depth panel
  kSlotHeftor = 4,    // weight, first instance
  kSlotBaromix = 5,   // pressure, instances 1 to 3
  kSlotBaromix2 = 6,
  kSlotCalorin = 7,  // temperature, instances 1 to 4
  kSlotCalorin2 = 8,
  kSlotCalorin3 = 9,
  kSlotCalorin4 = 10,
  kSlotRivulon = 13,  // flow, instances 1 and 2
  kSlotRivulon2 = 14,
  kSlotFilumet = 15,  // the line-thickness program (outside the suite)
  kSlotRotondo = 16,  // the tach program (outside the suite)
  kSlotBaromix3 = 17,
  kSlotHeftor2 = 18,  // weight, any instance above 1
};

}  // namespace blocks
}  // namespace korvane

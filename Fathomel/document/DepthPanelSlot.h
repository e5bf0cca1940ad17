#pragma once
// The depth panel's place in the suite: slot 2 of the process-ID map and the
// opened/closed notices to the logger (lParam 2).

#include <cstdint>

#include "shared/blocks/CSharedProcessIDMap.h"

namespace fathomel {

// Holds the process-ID map open for the program's life, so that the slot
// it claims stays visible to the other programs.
class DepthPanelSlot {
 public:
  // Takes slot 2 unless another live depth panel holds it, and then tells
  // the logger the panel opened. False: another panel runs (end quietly).
  bool Claim(std::uint32_t processId);

 private:
  korvane::CSharedProcessIDMap m_map;
};

// Tells the logger the panel closes and sets slot 2 to 0 (the document's close).
void WithdrawDepthPanel();

// Posts WM_CLOSE to this user's window titled "Fathomel", when there is one
// (the document's close).
void CloseWindowTitledFathomel();

}  // namespace fathomel

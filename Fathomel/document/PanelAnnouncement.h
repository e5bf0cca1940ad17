#pragma once
// The depth panel's place in the suite: slot 2 of the process-ID map and the
// opened/closed notices to the logger (lParam 2).

#include <cstdint>

namespace fathomel {

// Takes slot 2 unless another live depth panel holds it, and then tells the
// logger the panel opened. False: another panel runs (end quietly).
bool AnnounceDepthPanel(std::uint32_t processId);
// Tells the logger the panel closes and sets slot 2 to 0.
void WithdrawDepthPanel();

}  // namespace fathomel

#pragma once
// The meter's settings: channel, gain, zero and maximum gain in the machine
// scope, the window's place and size in the user scope. Read at start,
// written when the window closes; a missing or unreadable value keeps its
// default and nothing is reported.

#include <optional>

#include "Ringmar/CCLChannel.h"
#include "Ringmar/NeedleScale.h"

namespace ringmar {

struct WindowPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowPlace&) const = default;
};

struct RingmarSettings {
  int channel = CCLChannel::kDefaultChannel;
  double gain = 1.0;
  double zero = 0.0;
  int maxGain = kDefaultMaxGain;
  std::optional<WindowPlace> window;

  static RingmarSettings Load();
  void Save() const;
};

}  // namespace ringmar

#pragma once
// Opening the acquisition box for one of the engine's links: when it is
// absent the operator is told and the link's reconnect thread brings it back.

#include <functional>

#include "shared/devices/OHIDDevice.h"

namespace scrivo {

inline constexpr const char* kBoxNotConnected = "Korvane box not connected.  Please connect when ready";

// Opens `link` to the box; when the box is absent, shows kBoxNotConnected,
// starts the link's reconnect and polls every 20 ms until the box is open or
// `keepWaiting` turns false. True when the box is open (and, after a wait,
// still wanted).
bool OpenBoxOrWait(korvane::OHIDDevice& link, const std::function<bool()>& keepWaiting);

}  // namespace scrivo

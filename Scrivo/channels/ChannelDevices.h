#pragma once
// The device of a channel kind's class (ChannelKind.h), created unloaded: no
// calibration read and no block opened until the template merge loads it.

#include <functional>
#include <memory>
#include <string>

namespace scrivo {

class ODevice;

// nullptr for a kind without a device class.
std::unique_ptr<ODevice> CreateChannelDevice(int kind,
                                             const std::function<void(const std::string&)>& logEvent);

}  // namespace scrivo

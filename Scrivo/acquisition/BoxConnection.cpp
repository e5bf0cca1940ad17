/*
 * Tries the box once, and starts the reconnect and the polling after the message box has returned.
 */
#include "Scrivo/acquisition/BoxConnection.h"

#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/messagebox/Prompter.h"

namespace scrivo {

bool OpenBoxOrWait(korvane::OHIDDevice& link, const std::function<bool()>& keepWaiting) {
  constexpr auto kBoxPollPeriod = std::chrono::milliseconds(20);
  std::uint32_t productId = 0;
  if (link.Open(korvane::AcquisitionBox().vendorId, productId)) return true;
  platform::messageBox(kBoxNotConnected, platform::mb::OK);
  link.StartReconnect();
  while (keepWaiting() && !link.IsOpen()) std::this_thread::sleep_for(kBoxPollPeriod);
  // Asked again, so that a stop arriving just as the box opens still gives false.
  return keepWaiting() && link.IsOpen();
}

}  // namespace scrivo

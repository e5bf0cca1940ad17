/*
 * Holds the process-wide backend and the loops that turn single device transfers into whole ones.
 * The loops use only the Device interface, so they work alike on real and simulated devices.
 */
#include "platform/ftdi/FtdiBackend.h"

#include <algorithm>

#include "platform/ftdi/FakeFtdiBackend.h"
#include "platform/ftdi/LibftdiBackend.h"
#include "platform/threads/InstalledBackend.h"

namespace platform::ftdi {
namespace {

std::shared_ptr<Backend> fromEnvironment() {
  if (environmentChoosesFake("KORVANE_FTDI_BACKEND")) return fakeBackendFromEnvironment();
  return std::make_shared<LibftdiBackend>();
}

InstalledBackend<Backend>& installed() {
  // Built at the first call, so no other static object's construction order matters.
  static InstalledBackend<Backend> backend(fromEnvironment);
  return backend;
}

}  // namespace

Backend& backend() { return installed().get(); }

void setBackend(std::shared_ptr<Backend> replacement) { installed().set(std::move(replacement)); }

ReadResult readExact(Device& device, std::uint8_t* buffer, std::size_t length,
                     const std::atomic<bool>& stop) {
  std::size_t done = 0;
  while (done < length) {
    // A stop already set ends the call before any read, but a length of 0 is Complete regardless.
    if (stop) return ReadResult::Stopped;
    const std::size_t chunk = std::min(length - done, kMaxChunk);
    const int got = device.read(buffer + done, chunk, kReadPollMs);
    if (got < 0) return ReadResult::Failed;
    // A time-out adds 0 and the loop asks again. With full reads, 5000 bytes come as 2048, 2048
    // and 904.
    done += static_cast<std::size_t>(got);
  }
  return ReadResult::Complete;
}

bool writeAll(Device& device, const std::uint8_t* data, std::size_t length) {
  for (std::size_t done = 0; done < length;) {
    const std::size_t chunk = std::min(length - done, kMaxChunk);
    if (device.write(data + done, chunk) != static_cast<int>(chunk)) return false;
    done += chunk;
  }
  return true;
}

}  // namespace platform::ftdi

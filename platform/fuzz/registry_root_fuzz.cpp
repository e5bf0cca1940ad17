// Any bytes as a root file of the settings store: parsing never crashes or
// reads out of bounds (a damaged file throws ArchiveError), and a parsed tree
// writes to bytes that parse and write again to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/files/Archive.h"
#include "platform/registry/RegistryTree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> written;
  try {
    written =
        platform::serializeRegistry(platform::parseRegistry(std::vector<std::uint8_t>(data, data + size)));
  } catch (const platform::ArchiveError&) {
    return 0;
  }
  try {
    if (platform::serializeRegistry(platform::parseRegistry(written)) != written) std::abort();
  } catch (const platform::ArchiveError&) {
    std::abort();  // what the store wrote must read
  }
  return 0;
}

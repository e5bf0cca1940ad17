/*
 * Reads and writes the main frame's five placement values as DWORDs under the user's registry key.
 */
#include "KRReport/ui/FrameProfile.h"

#include <string>

#include "shared/registry/ORegistry.h"

namespace krreport {
namespace {

const std::string kFrameKey = std::string(kProfileKey) + "\\Frame";

// Gives -1 when the key or the value is missing, so a first start reads -1 in all five fields.
int ReadValue(korvane::ORegistry& key, const char* name) {
  std::uint32_t value = 0;
  if (!key.GetKey() || !key.QueryDWord(name, value)) return -1;
  return static_cast<int>(value);
}

}  // namespace

StoredFramePlacement ReadFrameProfile() {
  korvane::ORegistry key(platform::HKEY_CURRENT_USER, kFrameKey, true);
  return {ReadValue(key, "Status"), ReadValue(key, "Top"), ReadValue(key, "Left"), ReadValue(key, "Bottom"),
          ReadValue(key, "Right")};
}

void WriteFrameProfile(const StoredFramePlacement& placement) {
  korvane::ORegistry key(platform::HKEY_CURRENT_USER, kFrameKey, false);
  if (!key.GetKey()) return;
  // Negative numbers survive the unsigned storage: -8 is kept as 4294967288, and ReadValue's cast
  // turns it back into -8.
  key.SetDWord("Status", static_cast<std::uint32_t>(placement.status));
  key.SetDWord("Top", static_cast<std::uint32_t>(placement.top));
  key.SetDWord("Left", static_cast<std::uint32_t>(placement.left));
  key.SetDWord("Bottom", static_cast<std::uint32_t>(placement.bottom));
  key.SetDWord("Right", static_cast<std::uint32_t>(placement.right));
}

}  // namespace krreport

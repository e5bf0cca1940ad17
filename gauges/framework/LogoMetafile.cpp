/*
 * Null bytes give nullopt; all others are left to fromBytes to judge.
 */
#include "gauges/framework/LogoMetafile.h"

namespace gauges {

std::optional<platform::LogoPicture> GlobalToMetafile(const LogoBytes& bytes) {
  if (!bytes) {
    return std::nullopt;
  }
  return platform::LogoPicture::fromBytes(*bytes);
}

}  // namespace gauges

#include "gauges/framework/LogoMetafile.h"

#include "platform/files/WindowsPath.h"

namespace gauges {

std::optional<platform::LogoPicture> GlobalToMetafile(const LogoBytes& bytes) {
  if (!bytes) {
    return std::nullopt;
  }
  return platform::LogoPicture::fromBytes(*bytes);
}

std::optional<platform::LogoPicture> FileToMetafile(const std::string& path) {
  return platform::LogoPicture::fromFile(platform::nativePath(path));
}

}  // namespace gauges

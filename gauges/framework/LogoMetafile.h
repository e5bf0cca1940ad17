#pragma once
// The logo conversions of the face and of the preview: a picture from the
// bytes held with a style (GlobalToMetafile) or from a file
// (FileToMetafile); nothing when the bytes are no picture.

#include <optional>
#include <string>

#include "gauges/framework/records/GAUGESTYLE_T.h"
#include "platform/gui/LogoPicture.h"

namespace gauges {

std::optional<platform::LogoPicture> GlobalToMetafile(const LogoBytes& bytes);
// A stored or native path.
std::optional<platform::LogoPicture> FileToMetafile(const std::string& path);

}  // namespace gauges

#pragma once
// The report's logo as a recorded picture: it prints at the printer's
// resolution and scales without loss. Enhanced metafiles go through the gauge
// framework's metafile reader; PNG, JPEG, GIF, BMP and TIFF through Qt's
// image readers.

#include <QPicture>
#include <optional>
#include <string>

#include "platform/gui/LogoPicture.h"

namespace krreport {

// The image drawn at (0, 0) in its own size (pixels at 96 dpi); nothing when
// the picture cannot be recorded.
std::optional<QPicture> ImageAsMetafile(const platform::LogoPicture& image);
// A stored or native path; nothing (and no message) when the file is missing
// or holds no picture.
std::optional<QPicture> LoadImageAsMetafile(const std::string& path);

}  // namespace krreport

#include "platform/files/LogFont.h"

#include <algorithm>
#include <cstring>

namespace platform {
inline namespace files {

std::string LogFont::faceName() const {
  std::size_t length = 0;
  while (length < lfFaceName.size() - 1 && lfFaceName[length] != '\0') {
    ++length;
  }
  return std::string(lfFaceName.data(), length);
}

void LogFont::setFaceName(const std::string& name) {
  lfFaceName.fill('\0');
  std::memcpy(lfFaceName.data(), name.data(), std::min(name.size(), lfFaceName.size() - 1));
}

void LogFont::write(Archive& ar) const {
  ar << lfHeight << lfWidth << lfEscapement << lfOrientation << lfWeight << lfItalic << lfUnderline
     << lfStrikeOut << lfCharSet << lfOutPrecision << lfClipPrecision << lfQuality << lfPitchAndFamily;
  ar.writeBytes(lfFaceName.data(), lfFaceName.size());
}

LogFont LogFont::read(Archive& ar) {
  ar.requireItems(1, kBytes);
  LogFont f;
  ar >> f.lfHeight >> f.lfWidth >> f.lfEscapement >> f.lfOrientation >> f.lfWeight >> f.lfItalic >>
      f.lfUnderline >> f.lfStrikeOut >> f.lfCharSet >> f.lfOutPrecision >> f.lfClipPrecision >> f.lfQuality >>
      f.lfPitchAndFamily;
  ar.readBytes(f.lfFaceName.data(), f.lfFaceName.size());
  return f;
}

}  // namespace files
}  // namespace platform

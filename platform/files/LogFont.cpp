/*
 * Moves font records between memory and an archive in a narrow form (8-bit face name) and a wide
 * form (UTF-16 face name). Both forms begin with the same 28 bytes of metrics, which shared
 * templates write and read, so the two record types differ only in the face name that follows.
 * Face names pass through faceName and setFaceName when converted, while write and read of a
 * type's own form copy the whole array, including what lies after the terminator.
 */
#include "platform/files/LogFont.h"

#include <algorithm>
#include <cstring>

#include "platform/text/Windows1252.h"

namespace platform {
inline namespace files {

std::string LogFont::faceName() const {
  std::size_t length = 0;
  // The last slot is not looked at, so an array read from a file without any zero still ends the
  // scan, at 31 characters.
  while (length < lfFaceName.size() - 1 && lfFaceName[length] != '\0') {
    ++length;
  }
  return std::string(lfFaceName.data(), length);
}

void LogFont::setFaceName(const std::string& name) {
  // Clearing first removes the tail of a longer old name and leaves slot 31 zero: a 40-character
  // name is cut to 31 and stays terminated.
  lfFaceName.fill('\0');
  std::memcpy(lfFaceName.data(), name.data(), std::min(name.size(), lfFaceName.size() - 1));
}

namespace {

// The 28 bytes both records begin with.
template <class Font>
void WriteMetricsOf(const Font& f, Archive& ar) {
  // The order of this chain is the file layout: five 4-byte values and eight single bytes, 20 + 8
  // = 28. ReadMetricsInto must list the fields in the same order.
  ar << f.lfHeight << f.lfWidth << f.lfEscapement << f.lfOrientation << f.lfWeight << f.lfItalic
     << f.lfUnderline << f.lfStrikeOut << f.lfCharSet << f.lfOutPrecision << f.lfClipPrecision << f.lfQuality
     << f.lfPitchAndFamily;
}

template <class Font>
void ReadMetricsInto(Font& f, Archive& ar) {
  ar >> f.lfHeight >> f.lfWidth >> f.lfEscapement >> f.lfOrientation >> f.lfWeight >> f.lfItalic >>
      f.lfUnderline >> f.lfStrikeOut >> f.lfCharSet >> f.lfOutPrecision >> f.lfClipPrecision >> f.lfQuality >>
      f.lfPitchAndFamily;
}

template <class To, class From>
void CopyMetrics(To& to, const From& from) {
  to.lfHeight = from.lfHeight;
  to.lfWidth = from.lfWidth;
  to.lfEscapement = from.lfEscapement;
  to.lfOrientation = from.lfOrientation;
  to.lfWeight = from.lfWeight;
  to.lfItalic = from.lfItalic;
  to.lfUnderline = from.lfUnderline;
  to.lfStrikeOut = from.lfStrikeOut;
  to.lfCharSet = from.lfCharSet;
  to.lfOutPrecision = from.lfOutPrecision;
  to.lfClipPrecision = from.lfClipPrecision;
  to.lfQuality = from.lfQuality;
  to.lfPitchAndFamily = from.lfPitchAndFamily;
}

}  // namespace

void LogFont::writeMetrics(Archive& ar) const { WriteMetricsOf(*this, ar); }

void LogFont::readMetrics(Archive& ar) { ReadMetricsInto(*this, ar); }

void LogFont::write(Archive& ar) const {
  writeMetrics(ar);
  ar.writeBytes(lfFaceName.data(), lfFaceName.size());
}

LogFont LogFont::read(Archive& ar) {
  // Names the size of the whole record, 28 + 32 = 60 bytes, before the first field is taken.
  ar.requireItems(1, kBytes);
  LogFont f;
  f.readMetrics(ar);
  ar.readBytes(f.lfFaceName.data(), f.lfFaceName.size());
  return f;
}

void LogFont::writeWide(Archive& ar) const {
  writeMetrics(ar);
  std::u16string face = windows1252ToUtf16(faceName());
  // Pads with zeros to exactly 32 units, so the record has its fixed 28 + 64 = 92 bytes whatever
  // the length of the name.
  face.resize(lfFaceName.size(), u'\0');
  for (char16_t unit : face) ar.write<std::uint16_t>(unit);
}

LogFont LogFont::readWide(Archive& ar) {
  ar.requireItems(1, kWideBytes);
  LogFont f;
  f.readMetrics(ar);
  std::u16string face;
  // All 32 units are read even when the name ends early, so that the archive stands behind the
  // record afterwards.
  for (std::size_t i = 0; i < f.lfFaceName.size(); ++i) face.push_back(ar.read<std::uint16_t>());
  // Without a zero, find gives npos and min keeps all 32 units; setFaceName then cuts the name to
  // 31.
  face.resize(std::min(face.find(u'\0'), face.size()));
  f.setFaceName(utf16ToWindows1252(face));
  return f;
}

std::u16string LogFontW::faceName() const {
  std::size_t length = 0;
  while (length < lfFaceName.size() - 1 && lfFaceName[length] != u'\0') {
    ++length;
  }
  return std::u16string(lfFaceName.data(), length);
}

void LogFontW::setFaceName(std::u16string_view name) {
  lfFaceName.fill(u'\0');
  std::copy_n(name.begin(), std::min(name.size(), lfFaceName.size() - 1), lfFaceName.begin());
}

void LogFontW::assignNarrow(const LogFont& narrow) {
  CopyMetrics(*this, narrow);
  setFaceName(windows1252ToUtf16(narrow.faceName()));
}

LogFont LogFontW::narrow() const {
  LogFont f;
  CopyMetrics(f, *this);
  f.setFaceName(utf16ToWindows1252(faceName()));
  return f;
}

void LogFontW::write(Archive& ar) const {
  WriteMetricsOf(*this, ar);
  for (char16_t unit : lfFaceName) ar.write<std::uint16_t>(unit);
}

LogFontW LogFontW::read(Archive& ar) {
  ar.requireItems(1, kBytes);
  LogFontW f;
  ReadMetricsInto(f, ar);
  for (char16_t& unit : f.lfFaceName) unit = ar.read<std::uint16_t>();
  return f;
}

}  // namespace files
}  // namespace platform

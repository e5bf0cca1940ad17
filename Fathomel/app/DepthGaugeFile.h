#pragma once
// The depth panel's display file "Fathomel.Gauge": the frame's layout, the
// odometer view's font and colours, and the values the next run starts from.
// One section (u32 end written as 0 and back-patched, u32 version 1) behind
// the magic and the file name.

#include <array>
#include <cstdint>
#include <string>

#include "Fathomel/document/DocumentSession.h"
#include "platform/files/Archive.h"
#include "platform/files/LogFont.h"

namespace fathomel {

inline constexpr char kGaugeFileMagic[] = "FATHOMEL_GAUGE";
inline constexpr char kGaugeFileName[] = "Fathomel gauge";

struct DepthGaugeFile {
  std::string m_strFileName;
  std::array<std::int32_t, 4> m_rcWindow{256, 256, 768, 768};  // left, top, right, bottom
  double m_dFirstFraction = 0.667;
  double m_dSecondFraction = 0.12;
  std::uint32_t m_bToolbar = 0;
  std::uint32_t m_bPanes = 0;
  platform::LogFont m_lfOdometer = DefaultFont();
  std::uint32_t m_crText = 0;
  std::uint32_t m_bOdometerStyle = 1;
  // Depth negative, depth positive, speed, odometer (COLORREF).
  std::array<std::uint32_t, 4> m_aryColors{0x0000FF, 0x000000, 0x408000, 0x804000};
  // Rows 14 to 25: tracking, span text, the document's paths and values, the tool string.
  DocumentSession m_session;

  static platform::LogFont DefaultFont();

  enum class ReadResult { Body, NoBody, WrongMagic };
  // Reads into *this; a cut-short or damaged file throws platform::ArchiveError.
  ReadResult Read(platform::Archive& ar);
  // Writes rows 1 to 25; the file name is always "Fathomel gauge".
  void Write(platform::Archive& ar) const;
};

}  // namespace fathomel

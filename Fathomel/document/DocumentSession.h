#pragma once
// What a run of the document starts from and hands back at its close: the
// display file's rows of the document, the frame's "Tracking" box and
// "View" span text, and the tool string's offsets.

#include <array>
#include <cstdint>
#include <string>

namespace fathomel {

struct DocumentSession {
  std::uint32_t m_bTracking = 0;
  std::string m_strSpanText = "100m";
  std::string m_strWellSchematicPath;
  std::string m_strEncoderRecordPath;
  std::uint32_t m_bSingleEncoderOnly = 0;
  double m_dSecondaryOffset = 0;
  std::array<double, 2> m_aryOdometers{};
  double m_dToolTop = 0;
  double m_dToolBottom = 0;
  std::int32_t m_nToolTopUnit = -1;  // 0 metres, 1 feet
  std::int32_t m_nToolBottomUnit = -1;
};

}  // namespace fathomel

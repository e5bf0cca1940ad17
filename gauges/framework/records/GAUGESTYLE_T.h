#pragma once
// The appearance of one round gauge: dial geometry, face colour, number
// font, logo (with the picture file's bytes), label texts, and where on the
// face each element sits (scale, distance as a fraction of the radius, clock
// position in hours).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/LogFont.h"

namespace gauges {
inline namespace records {

using COLORREF = std::uint32_t;

// A logo picture's bytes. Shared, immutable and counted: a copied style
// carries the same bytes, and giving a style another logo never touches the
// bytes a copy still draws from.
using LogoBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

struct GAUGESTYLE_T {
  float startFrom = 6.0f;
  float stopAt = 6.0f;
  std::uint32_t majorDiv = 10;
  std::uint32_t mediumDiv = 2;
  std::uint32_t minorDiv = 5;
  COLORREF gaugeColor = 0xFFFFFF;
  std::uint32_t numberDiv = 10;
  platform::LogFont numberFont;
  COLORREF numberFontColor = 0;
  std::int32_t showSubGauge = 1;
  std::int32_t showUnitScale = 1;
  double logoScale = 0.3;
  std::string logoFile;
  COLORREF spareColor = 0x00FF00;
  std::string companyText;
  std::int32_t showUserLabel = 0;
  std::string userLabel;
  LogoBytes logoData;  // null: no logo of its own
  std::string name;    // at most 49 characters
  double numberScale = 1.5;
  double subGaugeScale = 0.55, subGaugePosition = 0.5;
  float subGaugeAngle = 9.0f;
  double logoPosition = 0.4;
  float logoAngle = 12.0f;
  std::int32_t showLabel = 1;
  double labelScale = 0.0, labelPosition = 0.1;
  float labelAngle = 12.0f;
  double readOutScale = 3.5, readOutPosition = 0.55;
  float readOutAngle = 6.0f;
  std::int32_t showMaxTitle = 1;
  double maxScale = 2.0, maxPosition = 0.1;
  float maxAngle = 6.0f;
  double diffScale = 1.5, diffPosition = 0.5;
  float diffAngle = 3.0f;
  double unitScale = 1.0, unitPosition = 0.7;
  float unitAngle = 6.0f;

  // Byte count of the logo picture held with the style.
  std::uint32_t logoSize() const { return logoData ? static_cast<std::uint32_t>(logoData->size()) : 0; }

  // The built-in new style; `markedFontBytes` sets the number font's italic,
  // underline and strike-out bytes to 48, as a file without styles has them.
  static GAUGESTYLE_T NewStyle(bool markedFontBytes = false);
  // Fields 25 to 46 of a record older than version 4 (and the "Default
  // Setting" button's layout values).
  void ApplyUpgradeLayout();
  // The "Default Setting" button: the upgrade layout plus the dial geometry,
  // logo scale and number scale.
  void ApplyDefaultSetting();

  bool operator==(const GAUGESTYLE_T& other) const;
};

}  // namespace records
}  // namespace gauges

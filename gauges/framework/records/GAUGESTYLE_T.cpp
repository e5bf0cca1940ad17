/*
 * Builds new styles, resets layout values in place and compares styles field by field. NewStyle
 * keeps the member initialisers and sets only the number font, while ApplyDefaultSetting runs
 * ApplyUpgradeLayout and then adds dial geometry and two scales. Neither Apply method touches
 * names, colours, fonts or logo bytes.
 */
#include "gauges/framework/records/GAUGESTYLE_T.h"

namespace gauges {
inline namespace records {

// labelScale stays at its initial 0.0 here but is 1.5 after ApplyUpgradeLayout, so a new style
// does not equal one given the default setting.
GAUGESTYLE_T GAUGESTYLE_T::NewStyle(bool markedFontBytes) {
  GAUGESTYLE_T style;
  style.numberFont.lfHeight = 100;
  style.numberFont.lfWeight = 400;
  std::uint8_t mark = markedFontBytes ? 48 : 0;
  style.numberFont.lfItalic = mark;
  style.numberFont.lfUnderline = mark;
  style.numberFont.lfStrikeOut = mark;
  style.numberFont.lfCharSet = 1;
  style.numberFont.setFaceName("Arial");
  return style;
}

void GAUGESTYLE_T::ApplyUpgradeLayout() {
  subGaugeScale = 0.55;
  subGaugePosition = 0.5;
  subGaugeAngle = 9.0f;
  logoPosition = 0.4;
  logoAngle = 12.0f;
  showLabel = 1;
  labelScale = 1.5;
  labelPosition = 0.1;
  labelAngle = 12.0f;
  readOutScale = 3.5;
  readOutPosition = 0.55;
  readOutAngle = 6.0f;
  showMaxTitle = 1;
  maxScale = 2.0;
  maxPosition = 0.1;
  maxAngle = 6.0f;
  diffScale = 1.5;
  diffPosition = 0.5;
  diffAngle = 3.0f;
  unitScale = 1.0;
  unitPosition = 0.7;
  unitAngle = 6.0f;
}

void GAUGESTYLE_T::ApplyDefaultSetting() {
  ApplyUpgradeLayout();
  startFrom = 6.0f;
  stopAt = 6.0f;
  majorDiv = 10;
  mediumDiv = 2;
  minorDiv = 5;
  numberDiv = 10;
  logoScale = 0.3;
  numberScale = 1.5;
}

// A field added to the struct must be added here too, or styles that differ only in it compare
// equal.
bool GAUGESTYLE_T::operator==(const GAUGESTYLE_T& o) const {
  // Compares the bytes and not the pointers, so separate copies of one picture are equal, and a
  // null logo equals an empty one.
  auto sameLogo = [&] {
    if (logoSize() != o.logoSize()) return false;
    // Equal non-zero sizes mean that both pointers are set; the zero test keeps a null one from
    // being dereferenced.
    return logoSize() == 0 || *logoData == *o.logoData;
  };
  // Floating-point fields are compared exactly, without a tolerance.
  return startFrom == o.startFrom && stopAt == o.stopAt && majorDiv == o.majorDiv &&
         mediumDiv == o.mediumDiv && minorDiv == o.minorDiv && gaugeColor == o.gaugeColor &&
         numberDiv == o.numberDiv && numberFont == o.numberFont && numberFontColor == o.numberFontColor &&
         showSubGauge == o.showSubGauge && showUnitScale == o.showUnitScale && logoScale == o.logoScale &&
         logoFile == o.logoFile && spareColor == o.spareColor && companyText == o.companyText &&
         showUserLabel == o.showUserLabel && userLabel == o.userLabel && sameLogo() && name == o.name &&
         numberScale == o.numberScale && subGaugeScale == o.subGaugeScale &&
         subGaugePosition == o.subGaugePosition && subGaugeAngle == o.subGaugeAngle &&
         logoPosition == o.logoPosition && logoAngle == o.logoAngle && showLabel == o.showLabel &&
         labelScale == o.labelScale && labelPosition == o.labelPosition && labelAngle == o.labelAngle &&
         readOutScale == o.readOutScale && readOutPosition == o.readOutPosition &&
         readOutAngle == o.readOutAngle && showMaxTitle == o.showMaxTitle && maxScale == o.maxScale &&
         maxPosition == o.maxPosition && maxAngle == o.maxAngle && diffScale == o.diffScale &&
         diffPosition == o.diffPosition && diffAngle == o.diffAngle && unitScale == o.unitScale &&
         unitPosition == o.unitPosition && unitAngle == o.unitAngle;
}

}  // namespace records
}  // namespace gauges

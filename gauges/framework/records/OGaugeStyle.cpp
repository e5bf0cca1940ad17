/*
 * Stores and loads one dial style, logo picture included, and takes in a new logo from disk. Store
 * and Load walk the same fields in the same order, and the record's version decides how far Load
 * reads, so a change to one needs the matching change to the other. A load works on a local style
 * and moves it into place last.
 */
#include "gauges/framework/records/OGaugeStyle.h"

#include <cmath>

#include "gauges/framework/records/RecordFields.h"
#include "platform/files/BoundedFile.h"
#include "platform/files/WindowsPath.h"
#include "shared/files/CArchivePos.h"

namespace gauges {
inline namespace records {

using platform::Archive;

void OGaugeStyle::Serialize(Archive& ar, std::uint32_t leadingWord) {
  if (ar.isStoring()) {
    Store(ar, leadingWord);
  } else {
    Load(ar);
  }
}

void OGaugeStyle::Store(Archive& ar, std::uint32_t leadingWord) const {
  RequireStoring(ar);
  const GAUGESTYLE_T& s = style;
  ar << leadingWord;
  std::uint32_t at = korvane::writeEndPlaceholder(ar, korvane::EndPlaceholder::StartPosition);
  ar << s.name << kVersion << s.startFrom << s.stopAt << s.majorDiv << s.mediumDiv << s.minorDiv
     << s.numberDiv << s.gaugeColor << s.numberFontColor;
  s.numberFont.write(ar);
  ar << s.showSubGauge << s.showUnitScale << s.logoScale << s.logoFile << s.spareColor << s.companyText
     << s.logoSize();
  // The size word written just before tells Load how many bytes follow; with zero nothing follows
  // and logoData may be null, so it must not be dereferenced.
  if (s.logoSize() != 0) {
    ar.writeBytes(s.logoData->data(), s.logoData->size());
  }
  ar << s.showUserLabel << s.userLabel << s.numberScale;
  ar << s.subGaugeScale << s.subGaugePosition << s.subGaugeAngle;
  ar << s.logoPosition << s.logoAngle << s.showLabel;
  ar << s.labelScale << s.labelPosition << s.labelAngle;
  ar << s.readOutScale << s.readOutPosition << s.readOutAngle << s.showMaxTitle;
  ar << s.maxScale << s.maxPosition << s.maxAngle;
  ar << s.diffScale << s.diffPosition << s.diffAngle;
  ar << s.unitScale << s.unitPosition << s.unitAngle;
  korvane::patchSectionEnd(ar, at);
}

void OGaugeStyle::Load(Archive& ar) {
  RequireLoading(ar);
  ar.read<std::uint32_t>();  // leading word
  auto end = ar.read<std::uint32_t>();
  // New-style values serve for the fields an older record lacks.
  GAUGESTYLE_T s = GAUGESTYLE_T::NewStyle();
  s.name = ReadName(ar);
  auto version = ar.read<std::uint32_t>();
  if (version >= 1) {
    ar >> s.startFrom >> s.stopAt >> s.majorDiv >> s.mediumDiv >> s.minorDiv >> s.numberDiv >> s.gaugeColor >>
        s.numberFontColor;
    s.numberFont = platform::LogFont::read(ar);
    ar >> s.showSubGauge >> s.showUnitScale >> s.logoScale >> s.logoFile >> s.spareColor >> s.companyText;
    auto size = ar.read<std::uint32_t>();
    s.logoData.reset();
    if (size != 0) {
      s.logoData = std::make_shared<const std::vector<std::uint8_t>>(ar.readBytes(size));
    }
  }
  if (version >= 2) {
    ar >> s.showUserLabel >> s.userLabel;
  }
  if (version >= 3) {
    ar >> s.numberScale;
    // Written as a negated comparison so that NaN fails as well: 0, -2, NaN and infinity all
    // become 1.5.
    if (!(s.numberScale > 0.0) || !std::isfinite(s.numberScale)) {
      s.numberScale = 1.5;
    }
  }
  if (version >= 4) {
    ar >> s.subGaugeScale >> s.subGaugePosition >> s.subGaugeAngle;
    ar >> s.logoPosition >> s.logoAngle >> s.showLabel;
    ar >> s.labelScale >> s.labelPosition >> s.labelAngle;
    ar >> s.readOutScale >> s.readOutPosition >> s.readOutAngle >> s.showMaxTitle;
    ar >> s.maxScale >> s.maxPosition >> s.maxAngle;
    ar >> s.diffScale >> s.diffPosition >> s.diffAngle;
    ar >> s.unitScale >> s.unitPosition >> s.unitAngle;
  } else {
    // Records before version 4 carry no scales, positions and angles for the separate dial parts,
    // so ApplyUpgradeLayout takes the place of those reads.
    s.ApplyUpgradeLayout();
  }
  korvane::seekSectionEnd(ar, end, ar.position());
  style = std::move(s);
}

void OGaugeStyle::LoadLogo(std::string path) {
  std::vector<std::uint8_t> bytes;
  if (!platform::readFileBounded(platform::nativePath(path), kMaxLogoBytes, bytes).ok()) {
    return;
  }
  // Reached only after a good read, so name and bytes change together; an empty file sets the name
  // and leaves no bytes.
  style.logoFile = std::move(path);
  style.logoData =
      bytes.empty() ? nullptr : std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

}  // namespace records
}  // namespace gauges

/*
 * Stores and loads one named configuration as a versioned section, working on a local copy so that
 * a throwing read changes nothing. The style and gauge indexes load as they stand, since the lists
 * they point into are not at hand here.
 */
#include "gauges/framework/records/OGaugeConfig.h"

#include "gauges/framework/records/RecordFields.h"
#include "shared/files/CArchivePos.h"

namespace gauges {
inline namespace records {

void OGaugeConfig::Serialize(platform::Archive& ar) {
  if (ar.isStoring()) {
    ar << std::uint32_t{0};
    std::uint32_t at = korvane::writeEndPlaceholder(ar, korvane::EndPlaceholder::StartPosition);
    // subStyleIndex comes last because version 1 records end before it; a load then keeps index 1.
    ar << name << kVersion << reserved0 << styleIndex << gaugeIndex << reserved3 << reserved5 << reserved6
       << subStyleIndex;
    korvane::patchSectionEnd(ar, at);
    return;
  }
  RequireLoading(ar);
  ar.read<std::uint32_t>();  // leading word
  auto end = ar.read<std::uint32_t>();
  OGaugeConfig loaded;
  loaded.subStyleIndex = 1;
  loaded.name = ReadName(ar);
  auto version = ar.read<std::uint32_t>();
  if (version >= 1) {
    ar >> loaded.reserved0 >> loaded.styleIndex >> loaded.gaugeIndex >> loaded.reserved3 >>
        loaded.reserved5 >> loaded.reserved6;
  }
  if (version >= 2) {
    ar >> loaded.subStyleIndex;
  }
  korvane::seekSectionEnd(ar, end, ar.position());
  *this = loaded;
}

OGaugeConfig OGaugeConfig::BuiltIn(const std::string& name) {
  OGaugeConfig config;
  config.name = name;
  return config;
}

}  // namespace records
}  // namespace gauges

/*
 * Copies, stores and merges scale parameters. Copy construction goes through assignment, which
 * carries over just the members it names, and Serialize keeps one record order for both
 * directions. CopyFrom lays clones of one list over another.
 */
#include "KRReport/curves/CScaleParam.h"

namespace krreport {

platform::LogFont CScaleParam::DefaultFont() {
  platform::LogFont font;
  font.lfHeight = 12;
  font.lfWeight = 400;
  font.setFaceName("Arial");
  return font;
}

// The members' initializers run first, so what assignment skips keeps its default.
CScaleParam::CScaleParam(const CScaleParam& other) { *this = other; }

CScaleParam& CScaleParam::operator=(const CScaleParam& other) {
  m_anValues = other.m_anValues;
  m_adValues = other.m_adValues;
  m_strName = other.m_strName;
  m_font = other.m_font;
  m_nAfterFont = other.m_nAfterFont;
  m_font2 = other.m_font2;
  m_nAfterFont2 = other.m_nAfterFont2;
  return *this;
}

void CScaleParam::Serialize(platform::Archive& ar) {
  if (ar.isStoring()) {
    ar.write<std::uint32_t>(1);
    ar.writeWideString(m_strName);
    ar.write<std::int32_t>(m_nFirst);
    for (std::int32_t value : m_anValues) ar.write<std::int32_t>(value);
    for (double value : m_adValues) ar.write<double>(value);
    // Both integers come before both fonts, unlike the order of the members; the reading branch
    // depends on it.
    ar.write<std::int32_t>(m_nAfterFont);
    ar.write<std::int32_t>(m_nAfterFont2);
    m_font.writeWide(ar);
    m_font2.writeWide(ar);
    return;
  }
  ar.read<std::uint32_t>();
  m_strName = ar.readWideString();
  m_nFirst = ar.read<std::int32_t>();
  for (std::int32_t& value : m_anValues) value = ar.read<std::int32_t>();
  for (double& value : m_adValues) value = ar.read<double>();
  m_nAfterFont = ar.read<std::int32_t>();
  m_nAfterFont2 = ar.read<std::int32_t>();
  m_font = platform::LogFont::readWide(ar);
  m_font2 = platform::LogFont::readWide(ar);
}

void CScaleParamCollect::CopyFrom(const CScaleParamCollect& other, int index) {
  for (int i = 0; i < other.GetCount(); ++i) {
    const CScaleParam* param = other.GetAt(i);
    // An empty source slot leaves this list's slot as it is, yet still uses up its position.
    if (param == nullptr) continue;
    const int slot = index + i;
    // GetCount() grows with each append: with three items here and index 2, three parameters
    // replace item 2 and append two.
    if (slot >= 0 && slot < GetCount()) {
      m_items[static_cast<std::size_t>(slot)] = param->Clone();
    } else {
      OwnedList::Add(param->Clone());
    }
  }
}

}  // namespace krreport

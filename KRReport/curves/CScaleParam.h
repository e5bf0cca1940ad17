#pragma once
// The parameters of one vertical scale, and the graph's list of them (empty in
// every graph so far; its record is kept so that it can be stored).

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "KRReport/curves/OwnedList.h"
#include "platform/files/Archive.h"
#include "platform/files/LogFont.h"

namespace krreport {

class CScaleParam {
 public:
  static platform::LogFont DefaultFont();

  CScaleParam() = default;
  // Copies leave the first integer and the two unstored doubles as a new scale has them.
  CScaleParam(const CScaleParam& other);
  CScaleParam& operator=(const CScaleParam& other);
  virtual ~CScaleParam() = default;

  virtual void Serialize(platform::Archive& ar);
  virtual std::unique_ptr<CScaleParam> Clone() const { return std::make_unique<CScaleParam>(*this); }

  std::int32_t m_nFirst = 0;
  std::array<std::int32_t, 4> m_anValues{0, 0, 20, 10};  // the second to fifth integers
  std::array<double, 3> m_adValues{1.0, 0.0, 1.0};
  std::array<double, 2> m_adUnstored{0.0, 0.0};
  std::u16string m_strName;
  platform::LogFont m_font = DefaultFont();
  std::int32_t m_nAfterFont = 0;
  platform::LogFont m_font2 = DefaultFont();
  std::int32_t m_nAfterFont2 = 0;
};

class CScaleParamCollect : public OwnedList<CScaleParam> {
 public:
  CScaleParam* Add() { return OwnedList::Add(std::make_unique<CScaleParam>()); }
  // Clones of the other list's parameters into this list's slots from `index` on.
  void CopyFrom(const CScaleParamCollect& other, int index);
};

}  // namespace krreport

#pragma once
// One trace preset: its name ("YAxis" and its position) and the six fields a
// trace slot takes over from it, copied in and out as a whole.

#include <string>
#include <string_view>

#include "KRReport/curves/GRAPHAXIS_T.h"

namespace krreport {

class SYAxisDef {
 public:
  SYAxisDef() = default;
  SYAxisDef(std::u16string_view name, const GRAPHAXIS_T& def) : m_strName(name), m_def(def) {}

  void Get(GRAPHAXIS_T& out) const { out = m_def; }
  void Set(const GRAPHAXIS_T& def) { m_def = def; }
  std::uint32_t AxisType() const { return m_def.AxisType; }
  const std::u16string& Name() const { return m_strName; }

 private:
  std::u16string m_strName;
  GRAPHAXIS_T m_def;
};

}  // namespace krreport

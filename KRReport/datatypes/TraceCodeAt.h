#pragma once
// The trace code of a list entry by position: channel index × 256 + type id;
// 0 for a position outside the list or an empty slot.

#include <cstdint>

#include "KRReport/datatypes/CUserDataType.h"

namespace krreport {

inline std::uint32_t TraceCodeAt(const CUserDataTypeCollect& list, int position) {
  if (position < 0 || position >= list.GetCount()) return 0;
  const CUserDataType* type = list.GetAt(position);
  if (type == nullptr) return 0;
  return (static_cast<std::uint32_t>(type->m_nIndex) << 8) | static_cast<std::uint32_t>(type->m_nTypeId);
}

}  // namespace krreport

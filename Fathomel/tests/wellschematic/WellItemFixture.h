#pragma once
// A well item record in one call, for the well schematic's tests.

#include "Fathomel/wellschematic/WellItem.h"

namespace fathomel::test {

inline WELLITEM_T Item(double depth, double length, std::int32_t type) {
  WELLITEM_T item;
  item.depth = depth;
  item.length = length;
  item.type = type;
  return item;
}

}  // namespace fathomel::test

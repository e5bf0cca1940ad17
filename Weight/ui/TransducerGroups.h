#pragma once
// The transducer list boxes' lines: for each kind that has transducers, a
// heading with the kind's name, then one line per transducer name. Maps
// lines back to (kind, index); a heading or no line maps to nothing.

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "shared/calibration/CalFile.h"

namespace korvane {
inline namespace widgets {
class CClassListBox;
}  // namespace widgets
}  // namespace korvane

namespace heftor {

using korvane::CClassListBox;

class TransducerGroups {
 public:
  // Empties the list box and fills it from the file's four lists.
  void Fill(CClassListBox& list, const korvane::CalFile& file);
  // -1 when the kind is not listed.
  int LineOf(std::uint32_t kind, int index) const;
  std::optional<std::pair<std::uint32_t, int>> MapLine(int line) const;

 private:
  struct Group {
    int line = -1;
    int count = 0;
  };
  std::array<Group, korvane::kTransducerKindCount> m_aryGroups{};
};

}  // namespace heftor

#pragma once
// The line page's section: the line stretch model.

#include "Fathomel/stretch/CLineStretch.h"
#include "platform/files/Archive.h"

namespace fathomel {

struct LinePageData {
  CLineStretch m_lineStretch;

  // E line 0.25 in, then the coefficient 1.94 (it stays in effect).
  static LinePageData Defaults();

  void WriteBody(platform::Archive& ar) const;
  // Type and diameter first, then the stored coefficient, which stays in effect.
  void ReadBody(platform::Archive& ar);
};

}  // namespace fathomel

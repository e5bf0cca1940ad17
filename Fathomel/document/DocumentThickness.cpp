// The line-thickness unit's part of the 200 ms step.
#include "Fathomel/document/CKorvaneDoc.h"

namespace fathomel {

void CKorvaneDoc::PollLineThickness() {
  if (std::optional<float> millimetres = m_lineThicknessUnit.Tick()) SetLineThickness(*millimetres);
}

}  // namespace fathomel

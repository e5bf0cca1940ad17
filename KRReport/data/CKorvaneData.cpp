/*
 * Resolves a selector to its column through the subclass and remembers it, zeroing kind and index
 * when absent.
 */
#include "KRReport/data/CKorvaneData.h"

namespace krreport {

int CKorvaneData::SelectChannel(int kind, int index) {
  int column = GetColumn(kind, index);
  m_nColumn = column;
  m_nSelKind = column < 0 ? 0 : kind;
  m_nSelIndex = column < 0 ? 0 : index;
  return column;
}

}  // namespace krreport

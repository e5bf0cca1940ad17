/*
 * Offers a cell's permitted texts in a combo box over the list's viewport. Every way of finishing
 * leads to a loss of focus, where focusOutEvent passes the selected text, or nothing after a
 * cancel, to the list's EndEdit once.
 */
#include "shared/widgets/CInPlaceList.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>

#include "shared/widgets/CGridCtrl.h"
#include "shared/widgets/ControlId.h"

namespace korvane {
inline namespace widgets {

CInPlaceList::CInPlaceList(CGridCtrl* list, int row, int column, const QStringList& items,
                           const QString& text, const QRect& rect, int controlId)
    : QComboBox(list->viewport()), m_pList(list), m_iItem(row), m_iSubItem(column) {
  WithControlId(this, controlId);
  setEditable(false);
  setFont(list->font());
  addItems(items);
  setCurrentIndex(std::max(0, static_cast<int>(items.indexOf(text))));
  // Only the height grows: a cell 20 high with a hint of 24 gains 4, a taller cell keeps its size.
  setGeometry(rect.adjusted(0, 0, 0, std::max(0, sizeHint().height() - rect.height())));
  // A choice from the drop-down ends the edit, as a click elsewhere does.
  connect(this, &QComboBox::activated, this, [this] { m_pList->setFocus(Qt::OtherFocusReason); });
  show();
  setFocus(Qt::OtherFocusReason);
}

void CInPlaceList::keyPressEvent(QKeyEvent* event) {
  // The list sees the key first; the combo box gets only what does not end the edit.
  if (!m_pList->EndEditByKey(event->key(), m_bESC)) QComboBox::keyPressEvent(event);
}

void CInPlaceList::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // The drop-down itself takes the focus only for a while.
  if (event->reason() == Qt::PopupFocusReason || m_bEnded || view()->isVisible()) return;
  // Set first, so that EndEdit cannot be entered twice.
  m_bEnded = true;
  m_pList->EndEdit(this, m_iItem, m_iSubItem, m_bESC ? std::nullopt : std::optional<QString>(currentText()));
}

}  // namespace widgets
}  // namespace korvane

#pragma once
// The drop-down list a `CGridCtrl` opens over a cell whose text is one of a
// fixed set (drop-down-list style: nothing can be typed). Choosing an entry
// or leaving the list keeps the selection; Escape drops it. On losing the
// focus it sends the list its end-of-label-edit notice and deletes itself.

#include <QComboBox>
#include <QStringList>

namespace korvane {
inline namespace widgets {

class CGridCtrl;

class CInPlaceList : public QComboBox {
  Q_OBJECT

 public:
  // Created over `rect` of the list's viewport with `items`, the cell's text
  // selected (the first item when it is not among them); takes the focus.
  CInPlaceList(CGridCtrl* list, int row, int column, const QStringList& items, const QString& text,
               const QRect& rect, int controlId);

  int Row() const { return m_iItem; }
  int Column() const { return m_iSubItem; }
  bool Cancelled() const { return m_bESC; }
  void Detach() { m_bEnded = true; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  CGridCtrl* m_pList;
  int m_iItem;
  int m_iSubItem;
  bool m_bESC = false;
  bool m_bEnded = false;
};

}  // namespace widgets
}  // namespace korvane

#pragma once
// The one-line editor a `CGridCtrl` opens over a cell. Tab, Shift+Tab, Up,
// Down, Ctrl+Home and Ctrl+End move the edit to another cell; Enter keeps
// the text, Escape drops it. On losing the focus it sends the list its
// end-of-label-edit notice and deletes itself.

#include <QLineEdit>
#include <QString>

namespace korvane {
inline namespace widgets {

class CGridCtrl;

class CInPlaceEdit : public QLineEdit {
  Q_OBJECT

 public:
  // Created over `rect` of the list's viewport; takes the focus at once.
  CInPlaceEdit(CGridCtrl* list, int row, int column, const QString& text, const QRect& rect,
               Qt::Alignment alignment, int controlId);

  int Row() const { return m_iItem; }
  int Column() const { return m_iSubItem; }
  const QString& InitialText() const { return m_sInitText; }
  bool Cancelled() const { return m_bESC; }
  // The list is going away: send it nothing more.
  void Detach() { m_bEnded = true; }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool KeptForEditor(const QKeyEvent* event) const;
  void MoveByTab(bool backwards);
  bool MoveByKey(const QKeyEvent* event);
  void EditIfAllowed(int row, int column);
  void WidenToText();

  CGridCtrl* m_pList;
  int m_iItem;
  int m_iSubItem;
  QString m_sInitText;
  bool m_bESC = false;
  bool m_bEnded = false;
};

}  // namespace widgets
}  // namespace korvane

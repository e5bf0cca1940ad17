#pragma once
// The drop-down form of the in-place editor: an editable combo box whose edit
// part reports keystrokes to the parent as the text box does.

#include <QComboBox>
#include <QPointer>
#include <string>
#include <vector>

#include "KRReport/graph/GraphTypes.h"

namespace krreport {

class CCtrlComboBox : public QComboBox {
  Q_OBJECT

 public:
  static constexpr unsigned kControlId = 1100;

  // Makes the combo box over `rect` as a child of `parent`, destroying the one
  // `box` holds first.
  static bool CreateBox(QPointer<CCtrlComboBox>& box, const RECT& rect, QWidget* parent);

  explicit CCtrlComboBox(QWidget* parent);

  void FillList(const std::vector<std::u16string>& items);
  std::u16string GetWindowText() const;

  unsigned m_bShiftDown = 0;

 signals:
  // WM_USER + 100, passed on to the parent.
  void EditorNotify(quintptr wParam, qintptr lParam);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace krreport

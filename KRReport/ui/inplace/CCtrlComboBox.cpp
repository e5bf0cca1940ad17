#include "KRReport/ui/inplace/CCtrlComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "KRReport/ui/inplace/EditorKeys.h"

namespace krreport {

bool CCtrlComboBox::CreateBox(QPointer<CCtrlComboBox>& box, const RECT& rect, QWidget* parent) {
  delete box.data();
  if (parent == nullptr) return false;
  box = new CCtrlComboBox(parent);
  box->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  box->show();
  return true;
}

CCtrlComboBox::CCtrlComboBox(QWidget* parent) : QComboBox(parent) {
  setObjectName(QString::number(kControlId));
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  lineEdit()->installEventFilter(this);
}

void CCtrlComboBox::FillList(const std::vector<std::u16string>& items) {
  clear();
  for (const std::u16string& item : items) addItem(QString::fromStdU16String(item));
}

std::u16string CCtrlComboBox::GetWindowText() const { return currentText().toStdU16String(); }

// The edit part is single-line: Esc, Tab and Enter end, everything else is typed.
bool CCtrlComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != lineEdit() || event->type() != QEvent::KeyPress)
    return QComboBox::eventFilter(watched, event);
  auto* keyEvent = static_cast<QKeyEvent*>(event);
  const EditorKey key = ClassifyEditorKey(*keyEvent, false);
  if (!key.typed) {
    m_bShiftDown = static_cast<unsigned>(key.wParam);
    emit EditorNotify(key.wParam, key.lParam);
    return true;
  }
  // The edit handles the key first (past this filter), then the parent hears of it.
  static_cast<QObject*>(lineEdit())->event(keyEvent);
  if (key.notify) emit EditorNotify(key.wParam, key.lParam);
  return true;
}

}  // namespace krreport

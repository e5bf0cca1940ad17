/*
 * Lets the operator pick a serial number from a list. InstallSerialChooser hands the unit a
 * callback, and each call of it runs a fresh dialog through Choose, whose answer goes straight
 * back to the unit.
 */
#include "Fathomel/ui/CSelectSerialNumberDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

#include "Fathomel/thickness/CMatTool.h"

namespace fathomel {

CSelectSerialNumberDlg::CSelectSerialNumberDlg(const std::vector<std::string>& serials, QWidget* parent)
    : QDialog(parent), m_pList(new QListWidget(this)) {
  setObjectName("164");
  setWindowTitle("Select Tool");
  setWindowIcon(QApplication::windowIcon());
  for (const std::string& serial : serials) m_pList->addItem(QString::fromStdString(serial));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pList);
  layout->addWidget(buttons);
}

std::string CSelectSerialNumberDlg::GetSelected() const {
  const QListWidgetItem* item = m_pList->currentItem();
  // The current item of a list need not be a selected one, so both are checked.
  return item != nullptr && item->isSelected() ? item->text().toStdString() : std::string();
}

std::optional<std::string> CSelectSerialNumberDlg::Choose(const std::vector<std::string>& serials,
                                                          QWidget* parent) {
  CSelectSerialNumberDlg dialog(serials, parent);
  // Cancel gives nullopt, while OK with nothing selected gives an empty string; callers can tell
  // the two apart.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.GetSelected();
}

void InstallSerialChooser(CMatTool& unit, QWidget* parent) {
  // QPointer becomes null when the widget is destroyed, so a callback that outlives the window
  // opens its dialog without a parent.
  QPointer<QWidget> owner(parent);
  unit.SetSerialChooser([owner](const std::vector<std::string>& serials) {
    return CSelectSerialNumberDlg::Choose(serials, owner.data());
  });
}

}  // namespace fathomel

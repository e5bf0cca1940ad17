/*
 * Shows a two-row list and turns the chosen row into m_nType. A double-click on a row and OK both
 * end in accept(), which closes the dialog only when a row is current.
 */
#include "Pressure/ui/CSelectTypeDlg.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "platform/messagebox/Prompter.h"
#include "shared/widgets/DialogButtons.h"

namespace baromix {

CSelectTypeDlg::CSelectTypeDlg(QWidget* parent) : QDialog(parent), m_pTypeList(new QListWidget(this)) {
  setObjectName("156");
  setWindowTitle("Please select a Transducer type ");
  m_pTypeList->setObjectName("1107");
  // The order matters: accept() stores the row number itself as the type, so "Digital" in row 1
  // gives 1.
  m_pTypeList->addItems({"Analog", "Digital"});
  connect(m_pTypeList, &QListWidget::itemDoubleClicked, this, &CSelectTypeDlg::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pTypeList);
  layout->addWidget(korvane::OkCancelButtons(this));
  korvane::KeepSpaceFromButtons(this);
}

void CSelectTypeDlg::accept() {
  const int row = m_pTypeList->currentRow();
  if (row < 0) {
    platform::messageBox("Please select a transducer first");
    return;
  }
  m_nType = row;
  QDialog::accept();
}

}  // namespace baromix

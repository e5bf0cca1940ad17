/*
 * Asks how to treat a name that is already taken and leaves the answer in m_nChoice. Both answer
 * buttons store their choice and accept the dialog, while Cancel rejects it.
 */
#include "shared/widgets/CLoadCellNameDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "shared/widgets/DialogButtons.h"

namespace korvane {
inline namespace widgets {

CLoadCellNameDlg::CLoadCellNameDlg(const QString& name, QWidget* parent, const QString& caption)
    : QDialog(parent), m_strName(name) {
  setObjectName("152");
  setWindowTitle(caption);
  auto* message = new QLabel(MessageFor(name), this);
  message->setObjectName("1104");
  message->setWordWrap(true);
  QPushButton* append = CommandButton("Append", 1102, this);
  QPushButton* overwrite = CommandButton("Overwrite", 1103, this);
  QPushButton* cancel = CommandButton("Cancel", 2, this);
  connect(append, &QPushButton::clicked, this, &CLoadCellNameDlg::OnAppend);
  connect(overwrite, &QPushButton::clicked, this, &CLoadCellNameDlg::OnOverwrite);
  // Cancel leaves m_nChoice at its initial kAppend, so a caller must check the dialog's result
  // before reading the choice.
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* grid = new QGridLayout(this);
  grid->addWidget(message, 0, 0, 1, 3);
  grid->addWidget(append, 1, 0);
  grid->addWidget(overwrite, 1, 1);
  grid->addWidget(cancel, 1, 2);
  KeepSpaceFromButtons(this);
}

QString CLoadCellNameDlg::MessageFor(const QString& name) {
  return "The \"" + name + "\" setting has existed in loadcell list. ";
}

void CLoadCellNameDlg::OnAppend() {
  // Stored before accept, so the choice is in place when the dialog reports its result.
  m_nChoice = kAppend;
  accept();
}

void CLoadCellNameDlg::OnOverwrite() {
  m_nChoice = kOverwrite;
  accept();
}

}  // namespace widgets
}  // namespace korvane

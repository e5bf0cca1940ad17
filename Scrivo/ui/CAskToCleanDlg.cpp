/*
 * Asks whether to view the folder of old files and carries the check box's state through
 * m_bDontAsk: exec copies the member into the box, and done copies it back for the caller to read.
 */
#include "Scrivo/ui/CAskToCleanDlg.h"
#include "shared/widgets/ControlId.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace scrivo {

CAskToCleanDlg::CAskToCleanDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Korvane Data Cleanup");
  korvane::WithControlId(this, kTemplateId);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("There are files that are more than 30 days old.", this));
  layout->addWidget(new QLabel("Do you want to view the directory ?", this));
  m_dontAsk = new QCheckBox("Don't ask again.", this);
  layout->addWidget(m_dontAsk);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* yes = buttons->addButton("Yes", QDialogButtonBox::AcceptRole);
  QPushButton* no = buttons->addButton("No", QDialogButtonBox::RejectRole);
  yes->setObjectName("1");
  no->setObjectName("2");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

int CAskToCleanDlg::exec() {
  m_dontAsk->setChecked(m_bDontAsk);
  return QDialog::exec();
}

// QDialog's accept and reject both end here, so Yes, No and the Escape key all save the box's
// state before the dialog closes.
void CAskToCleanDlg::done(int result) {
  m_bDontAsk = m_dontAsk->isChecked();
  QDialog::done(result);
}

}  // namespace scrivo

/*
 * Shows one string for editing and hands it back through m_strText. DoModal loads the edit before
 * the dialog runs, and accept copies it back on OK.
 */
#include "KRReport/ui/dialogs/SingleTextDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "KRReport/ui/dialogs/ControlIds.h"
#include "shared/widgets/DialogButtons.h"

namespace krreport {

SingleTextDialog::SingleTextDialog(const QString& caption, const QString& prompt, const char* editId,
                                   QWidget* parent)
    : QDialog(parent), m_pEdit(Named(new QLineEdit(this), editId)) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(prompt, this));
  layout->addWidget(m_pEdit);
  layout->addWidget(korvane::OkCancelButtons(this));
  setMinimumWidth(260);
}

int SingleTextDialog::DoModal(const korvane::DialogRunner& run) {
  m_pEdit->setText(m_strText);
  m_pEdit->selectAll();
  m_pEdit->setFocus();
  return run(*this);
}

void SingleTextDialog::accept() {
  // Copied before the base class closes the dialog; Cancel does not come here, so m_strText then
  // keeps the caller's text.
  m_strText = m_pEdit->text();
  QDialog::accept();
}

}  // namespace krreport

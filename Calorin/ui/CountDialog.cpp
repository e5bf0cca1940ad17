/*
 * Asks for one whole number with a spin box whose range does the validation, so OK needs no check
 * of its own.
 */
#include "Calorin/ui/CountDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace calorin {

CountDialog::CountDialog(QWidget* parent, const QString& title, const QString& label, int minimum,
                         int maximum, int current)
    : QDialog(parent), m_pSpin(new QSpinBox(this)) {
  setWindowTitle(title);
  // The range goes first because setValue clamps to the range in force: a damping count of 0 is
  // shown as 1.
  m_pSpin->setRange(minimum, maximum);
  m_pSpin->setValue(current);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QFormLayout(this);
  layout->addRow(label, m_pSpin);
  layout->addRow(buttons);
}

int CountDialog::Value() const { return m_pSpin->value(); }

}  // namespace calorin

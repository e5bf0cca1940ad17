/*
 * Edits copies of an angle and an inline flag in a small modal form. The constructor fills the
 * fields, the check box switches the angle field on or off, and accept copies the fields into the
 * members that the caller reads afterwards. Cancelling leaves the constructor's values in place.
 */
#include "Weight/ui/OSheaveAngle.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "Weight/ui/LoadCellText.h"

namespace heftor {

OSheaveAngle::OSheaveAngle(double angle, bool inlineFlag, QWidget* parent)
    : QDialog(parent), m_dAngle(angle), m_bInline(inlineFlag) {
  setObjectName("133");
  setWindowTitle("Sheave Angle");
  m_pLabel = new QLabel("&Sheave Angle", this);
  m_pAngle = new QLineEdit(DecimalText(angle), this);
  m_pLabel->setBuddy(m_pAngle);
  m_pInline = new QCheckBox("Inline Tension", this);
  m_pInline->setChecked(inlineFlag);
  connect(m_pInline, &QCheckBox::clicked, this, &OSheaveAngle::OnInlineClicked);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &OSheaveAngle::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QFormLayout(this);
  layout->addRow(m_pLabel, m_pAngle);
  layout->addRow(m_pInline);
  layout->addRow(buttons);
  // setChecked does not emit clicked, so the starting enabled state has to be set by hand.
  OnInlineClicked();
}

void OSheaveAngle::OnInlineClicked() {
  const bool editable = !m_pInline->isChecked();
  m_pAngle->setEnabled(editable);
  m_pLabel->setEnabled(editable);
}

void OSheaveAngle::accept() {
  double angle = 0.0;
  // The text is checked even while the inline box has disabled the field. Both members change only
  // after this succeeds.
  if (!FieldReader{}.Number(m_pAngle, angle)) return;  // not a number: the dialog stays open
  m_dAngle = angle;
  m_bInline = m_pInline->isChecked();
  QDialog::accept();
}

}  // namespace heftor

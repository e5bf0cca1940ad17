/*
 * Asks for one calibration point and publishes it in the public members once both numbers are
 * valid. Until then the members keep their initial values, so they mean something only after the
 * dialog was accepted.
 */
#include "shared/widgets/CPointDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <cmath>

#include "platform/messagebox/Prompter.h"
#include "shared/widgets/DialogButtons.h"
#include "shared/widgets/DialogFields.h"

namespace korvane {
inline namespace widgets {

namespace {
QLineEdit* NamedEdit(const char* id, const QString& text, QWidget* parent) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(id);
  return edit;
}
}  // namespace

CPointDlg::CPointDlg(QWidget* parent, const QString& valueLabel)
    : QDialog(parent),
      m_pTension(NamedEdit("1241", "0", this)),
      m_pVoltage(NamedEdit("1242", "0", this)),
      m_pComment(NamedEdit("1243", "", this)) {
  setObjectName("176");
  setWindowTitle("Add New Point");
  auto* form = new QFormLayout(this);
  form->addRow(valueLabel, m_pTension);
  form->addRow("Voltage:", m_pVoltage);
  form->addRow("Comments:", m_pComment);
  form->addRow(OkCancelButtons(this));
  KeepSpaceFromButtons(this);
  m_pTension->setFocus();
}

void CPointDlg::accept() {
  // Both fields are checked before either is stored, tension first, and the focus goes to the
  // first bad one. Infinity and NaN are refused too. Untouched fields hold "0" and pass.
  for (QLineEdit* edit : {m_pTension, m_pVoltage}) {
    const std::optional<double> value = ReadNumber(edit);
    if (!value || !std::isfinite(*value)) {
      platform::messageBox("Please enter a number.");
      edit->setFocus();
      return;
    }
  }
  // The loop has shown that both reads give a value.
  m_dTension = *ReadNumber(m_pTension);
  m_dVoltage = *ReadNumber(m_pVoltage);
  m_strComment = m_pComment->text();
  QDialog::accept();
}

}  // namespace widgets
}  // namespace korvane

/*
 * Copies two strings into their edits when the dialog is run and copies them back, without leading
 * blanks, on OK alone; Cancel leaves both members as the caller set them.
 */
#include "KRReport/ui/dialogs/CDlgPressureTransducer.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "KRReport/ui/dialogs/ControlIds.h"
#include "shared/widgets/DialogButtons.h"

namespace krreport {
namespace {

// Trailing blanks stay: "  A 1 " becomes "A 1 ". A text of blanks alone runs the loop to its end
// and gives an empty string.
QString WithoutLeadingBlanks(const QString& text) {
  qsizetype first = 0;
  while (first < text.size() && text[first].isSpace()) ++first;
  return text.mid(first);
}

}  // namespace

CDlgPressureTransducer::CDlgPressureTransducer(QWidget* parent)
    : QDialog(parent),
      m_pTransducer(Named(new QLineEdit(this), "1066")),
      m_pCalibratedOn(Named(new QLineEdit(this), "1067")) {
  setWindowTitle(QStringLiteral("Pressure Transducer"));
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Transducer Data:"), m_pTransducer);
  fields->addRow(QStringLiteral("Calibrated On:"), m_pCalibratedOn);
  layout->addLayout(fields);
  layout->addWidget(korvane::OkCancelButtons(this));
  setMinimumWidth(360);
}

int CDlgPressureTransducer::DoModal(const korvane::DialogRunner& run) {
  m_pTransducer->setText(m_strTransducer);
  m_pCalibratedOn->setText(m_strCalibratedOn);
  return run(*this);
}

// The members change before the base call ends the dialog, so the caller reads the shortened
// texts; the edits themselves are not rewritten.
void CDlgPressureTransducer::accept() {
  m_strTransducer = WithoutLeadingBlanks(m_pTransducer->text());
  m_strCalibratedOn = WithoutLeadingBlanks(m_pCalibratedOn->text());
  QDialog::accept();
}

}  // namespace krreport

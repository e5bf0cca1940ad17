/*
 * Loads seven header texts from the header file, shows two of them, and on OK writes all seven
 * back. FieldsOf gives the order that ties labels, edits and fields together by index, so the
 * constructor and accept can both run over it.
 */
#include "Scrivo/ui/CHeaderDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include "platform/text/Windows1252.h"
#include "shared/widgets/ControlId.h"
#include "shared/widgets/DialogButtons.h"

namespace scrivo {
namespace {

// The order must match the labels and m_edits. The pointers lead into `f` and are good only as
// long as it lives.
std::array<std::string*, 7> FieldsOf(HeaderFields& f) {
  return {&f.number,         &f.client, &f.field, &f.well, &f.pulsesPerRevolution, &f.wheelCircumference,
          &f.wheelCorrection};
}

}  // namespace

CHeaderDlg::CHeaderDlg(QWidget* parent) : QDialog(parent), m_fields(ReadHeaderFields()) {
  setWindowTitle("Header");
  korvane::WithControlId(this, kTemplateId);
  auto* form = new QFormLayout(this);
  const char* labels[7] = {
      "Number:",          "Client:", "Field:", "Well:", "Pulse Per Revolution:", "Wheel Circumference:",
      "Wheel Correction:"};
  const auto fields = FieldsOf(m_fields);
  for (std::size_t i = 0; i < m_edits.size(); ++i) {
    m_edits[i] = new QLineEdit(platform::fromWindows1252(*fields[i]), this);
    form->addRow(labels[i], m_edits[i]);
    // 0 is the number and 3 the well. The hidden rows still have edits, so accept can treat all
    // seven alike and their values return to the file.
    const bool shown = i == 0 || i == 3;
    form->setRowVisible(static_cast<int>(i), shown);
    m_edits[i]->setReadOnly(i >= 4);
  }
  form->addRow(korvane::OkCancelButtons(this));
}

void CHeaderDlg::accept() {
  const auto fields = FieldsOf(m_fields);
  for (std::size_t i = 0; i < m_edits.size(); ++i) *fields[i] = platform::toWindows1252(m_edits[i]->text());
  WriteHeaderFile(m_fields);
  QDialog::accept();
}

}  // namespace scrivo

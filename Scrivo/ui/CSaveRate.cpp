/*
 * Edits a rate as text. exec writes m_dRate into the field, and accept parses the text and stores
 * it only if the whole of it is a number that SaveIntervalOfRate takes. Otherwise a message is
 * shown and the dialog stays open with m_dRate unchanged.
 */
#include "Scrivo/ui/CSaveRate.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "Scrivo/recording/SaveRate.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"
#include "shared/widgets/ControlId.h"
#include "shared/widgets/DialogButtons.h"

namespace scrivo {

CSaveRate::CSaveRate(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Save Rate");
  korvane::WithControlId(this, kTemplateId);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  m_edit = new QLineEdit(this);
  row->addWidget(new QLabel("Rate", this));
  row->addWidget(m_edit);
  row->addWidget(new QLabel("per second", this));
  layout->addLayout(row);
  layout->addWidget(korvane::OkCancelButtons(this));
}

int CSaveRate::exec() {
  m_edit->setText(QString::fromStdString(platform::formatC("%g", m_dRate)));
  return QDialog::exec();
}

void CSaveRate::accept() {
  const std::string text = m_edit->text().trimmed().toStdString();
  const char* end = nullptr;
  const double rate = platform::strtodC(text.c_str(), &end);
  // The end pointer shows whether the whole text was read: for "12x" it stops at the x and the
  // text is refused. An empty text needs its own test, since there the pointer is already at the
  // closing zero.
  if (text.empty() || end == nullptr || *end != '\0' || !SaveIntervalOfRate(rate)) {
    platform::messageBox(kNotARate, platform::mb::OK | platform::mb::ICONEXCLAMATION);
    m_edit->setFocus();
    // Returning without QDialog::accept is what keeps the dialog open.
    return;
  }
  m_dRate = rate;
  QDialog::accept();
}

}  // namespace scrivo

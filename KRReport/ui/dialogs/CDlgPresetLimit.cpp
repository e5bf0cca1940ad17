/*
 * Joins a text field and an open list so that a clicked row lands in the field, and OK takes
 * whatever the field holds, which may also be a typed value that is not among the presets.
 */
#include "KRReport/ui/dialogs/CDlgPresetLimit.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "KRReport/ui/dialogs/ControlIds.h"
#include "shared/widgets/DialogButtons.h"

namespace krreport {

CDlgPresetLimit::CDlgPresetLimit(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Preset Limit"));
  auto* combo = Named(new QWidget(this), "1197");
  m_editText = new QLineEdit(combo);
  m_list = new QListWidget(combo);
  auto* comboLayout = new QVBoxLayout(combo);
  comboLayout->setContentsMargins(0, 0, 0, 0);
  comboLayout->setSpacing(0);
  comboLayout->addWidget(m_editText);
  comboLayout->addWidget(m_list);
  QDialogButtonBox* buttons = korvane::OkCancelButtons(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(combo);
  layout->addWidget(buttons);
  resize(220, 260);
  connect(m_list, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { m_editText->setText(item->text()); });
  // The text is set before accept, because accept reads the result from the field and not from the
  // list.
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    m_editText->setText(item->text());
    accept();
  });
}

void CDlgPresetLimit::OnInitDialog() {
  // Emptied first, so a second call does not list the presets twice.
  m_list->clear();
  m_list->addItems(m_aryPresets);
  m_editText->setText(m_strText);
  // Selected so that typing replaces the old value at once.
  m_editText->selectAll();
}

void CDlgPresetLimit::accept() {
  m_strText = m_editText->text();
  QDialog::accept();
}

}  // namespace krreport

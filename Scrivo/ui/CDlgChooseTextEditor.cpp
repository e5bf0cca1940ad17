/*
 * Edits one path as text, holding it in Windows-1252 outside the dialog and in Unicode in the
 * field. exec copies m_strTextEditor into the field, OnBrowse may replace the field's text, and
 * accept copies it back, so a cancelled dialog leaves the member as it was.
 */
#include "Scrivo/ui/CDlgChooseTextEditor.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/text/Windows1252.h"
#include "shared/widgets/ControlId.h"
#include "shared/widgets/DialogButtons.h"
#include "shared/widgets/FileChooser.h"

namespace scrivo {
CDlgChooseTextEditor::CDlgChooseTextEditor(QWidget* parent, korvane::DialogRunner runFileDialog)
    : QDialog(parent), m_runFileDialog(std::move(runFileDialog)) {
  setWindowTitle("Choose Text Editor");
  korvane::WithControlId(this, kTemplateId);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  m_edit = new QLineEdit(this);
  auto* browse = new QPushButton("Browse ...", this);
  connect(browse, &QPushButton::clicked, this, &CDlgChooseTextEditor::OnBrowse);
  row->addWidget(m_edit);
  row->addWidget(browse);
  layout->addLayout(row);
  layout->addWidget(korvane::OkCancelButtons(this));
}

int CDlgChooseTextEditor::exec() {
  m_edit->setText(platform::fromWindows1252(m_strTextEditor));
  return QDialog::exec();
}

void CDlgChooseTextEditor::OnBrowse() {
  korvane::FileChooser chooser;
  chooser.caption = QStringLiteral("Open");
  chooser.filter = QString::fromLatin1(kFilter);
  // The chooser starts from what the field holds now, including typed text not yet confirmed with
  // OK.
  chooser.file = platform::toWindows1252(m_edit->text());
  // An empty result means no file was chosen, and the typed text stays. A chosen path goes only
  // into the field; the member waits for accept.
  if (const std::optional<std::string> chosen = korvane::ChooseFile(m_runFileDialog, this, chooser))
    m_edit->setText(platform::fromWindows1252(*chosen));
}

void CDlgChooseTextEditor::accept() {
  m_strTextEditor = platform::toWindows1252(m_edit->text());
  QDialog::accept();
}

}  // namespace scrivo

#include "Scrivo/ui/CDlgChooseTextEditor.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/files/WindowsPath.h"
#include "platform/text/Windows1252.h"
#include "shared/widgets/DialogButtons.h"

namespace scrivo {
namespace {

QString PickExistingFile(QWidget* parent, const QString& start) {
  return QFileDialog::getOpenFileName(parent, "Open", start, "Text Editor (*);;ALL Files (*)", nullptr,
                                      QFileDialog::DontUseNativeDialog);
}

}  // namespace

CDlgChooseTextEditor::CDlgChooseTextEditor(QWidget* parent, FilePicker picker)
    : QDialog(parent), m_picker(picker ? std::move(picker) : PickExistingFile) {
  setWindowTitle("Choose Text Editor");
  setObjectName(QString::number(kTemplateId));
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
  const QString start =
      QString::fromStdString(platform::nativePath(platform::toWindows1252(m_edit->text())).string());
  const QString chosen = m_picker(this, start);
  if (!chosen.isEmpty())
    m_edit->setText(platform::fromWindows1252(platform::storedPath(chosen.toStdString())));
}

void CDlgChooseTextEditor::accept() {
  m_strTextEditor = platform::toWindows1252(m_edit->text());
  QDialog::accept();
}

}  // namespace scrivo

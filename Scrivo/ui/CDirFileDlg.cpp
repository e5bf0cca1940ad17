/*
 * Lists folders by short name and hands the selected ones to a callback that deletes them.
 * SetFolders fills m_folders, exec rebuilds the list from it, and OnDelete keeps the two in step
 * as folders go. The check box is loaded in exec and read back in done, so m_bCleanupCheck has to
 * be set before exec and read after it.
 */
#include "Scrivo/ui/CDirFileDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/files/WindowsPath.h"
#include "platform/text/Windows1252.h"
#include "shared/widgets/ControlId.h"
#include "shared/widgets/DialogButtons.h"

namespace scrivo {

CDirFileDlg::CDirFileDlg(DeleteFolder deleteFolder, QWidget* parent)
    : QDialog(parent), m_delete(std::move(deleteFolder)) {
  setWindowTitle("Data File Direcotories");
  korvane::WithControlId(this, kTemplateId);
  auto* layout = new QVBoxLayout(this);
  m_list = new QListWidget(this);
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_list->setSortingEnabled(true);
  layout->addWidget(m_list);
  m_check = new QCheckBox("Perform check at start up", this);
  layout->addWidget(m_check);
  auto* buttons = new QHBoxLayout;
  QPushButton* close = korvane::CommandButton("Close", 1, this);
  QPushButton* remove = new QPushButton("Delete", this);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(remove, &QPushButton::clicked, this, &CDirFileDlg::OnDelete);
  buttons->addWidget(close);
  buttons->addWidget(remove);
  layout->addLayout(buttons);
  korvane::KeepSpaceFromButtons(this);
}

void CDirFileDlg::SetFolders(const std::vector<std::string>& folders) {
  // Folders are appended, so a second call adds to the first one's; the list shows them at the
  // next exec.
  m_folders.insert(m_folders.end(), folders.begin(), folders.end());
}

int CDirFileDlg::exec() {
  m_list->clear();
  for (const std::string& folder : m_folders) {
    auto* item = new QListWidgetItem(platform::fromWindows1252(platform::storedFileName(folder)), m_list);
    // The visible text is only the name, so the full stored path travels with the item for
    // OnDelete.
    item->setData(Qt::UserRole, platform::fromWindows1252(folder));
  }
  m_check->setChecked(m_bCleanupCheck);
  return QDialog::exec();
}

void CDirFileDlg::done(int result) {
  // Both accept and reject end in done, so the check box counts however the dialog is closed.
  m_bCleanupCheck = m_check->isChecked();
  QDialog::done(result);
}

void CDirFileDlg::OnDelete() {
  // Rows are taken from the bottom up, since removing one shifts those below it: with rows 1 and 3
  // selected, removing 3 leaves 1 where it was.
  for (int row = m_list->count() - 1; row >= 0; --row) {
    QListWidgetItem* item = m_list->item(row);
    if (!item->isSelected()) continue;
    const std::string folder = platform::toWindows1252(item->data(Qt::UserRole).toString());
    if (!m_delete || !m_delete(folder)) continue;
    delete m_list->takeItem(row);
    m_folders.erase(std::remove(m_folders.begin(), m_folders.end(), folder), m_folders.end());
  }
}

}  // namespace scrivo

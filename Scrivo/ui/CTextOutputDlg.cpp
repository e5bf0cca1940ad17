/*
 * Shows the text file's options and hands the choices back through the public members. The caller
 * sets those before exec, which builds the check list for the data type and fills the controls;
 * accept writes them back on OK, so a cancel leaves them unchanged.
 */
#include "Scrivo/ui/CTextOutputDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "Scrivo/channels/ChannelKind.h"
#include "Scrivo/recording/TextColumns.h"
#include "shared/widgets/ControlId.h"
#include "shared/widgets/DialogButtons.h"

namespace scrivo {

CTextOutputDlg::CTextOutputDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Text Output Options");
  korvane::WithControlId(this, kTemplateId);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Data Ouput:", this));
  m_list = new QListWidget(this);
  m_list->setObjectName("OutputData");
  layout->addWidget(m_list);
  layout->addWidget(new QLabel("Data Separator:", this));
  m_separator = new QComboBox(this);
  m_separator->addItems({"Tab", "Comma", "Semicolon", "Space"});
  layout->addWidget(m_separator);
  layout->addWidget(new QLabel("Date Format:", this));
  m_dateFormat = new QComboBox(this);
  m_dateFormat->addItems({"yyyy-mm-dd", "yyyy/mm/dd", "mm/dd/yy", "mm/dd/yyyy", "dd/mm/yy", "dd/mm/yyyy"});
  layout->addWidget(m_dateFormat);
  m_fixedWidth = new QCheckBox("Fix Column Width", this);
  m_elapsed = new QCheckBox("Elapsed Time", this);
  layout->addWidget(m_fixedWidth);
  layout->addWidget(m_elapsed);
  layout->addWidget(korvane::OkCancelButtons(this));
}

int CTextOutputDlg::exec() {
  m_list->clear();
  for (std::uint32_t kind : OfferedTextColumns(m_nDataType)) {
    auto* row = new QListWidgetItem(QString::fromStdString(ChannelKindName(static_cast<int>(kind))), m_list);
    // The kind travels with the row, so accept doesn't have to work it out from the displayed
    // name.
    row->setData(Qt::UserRole, kind);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    // A current column that the data type doesn't offer gets no row, and so drops out of
    // m_aryColumns on OK.
    const bool chosen = std::find(m_aryColumns.begin(), m_aryColumns.end(), kind) != m_aryColumns.end();
    row->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
  }
  // A number outside the list selects nothing, and accept then keeps it. The limits 4 and 6 must
  // follow the entries added in the constructor.
  m_separator->setCurrentIndex(m_nSeparator >= 0 && m_nSeparator < 4 ? m_nSeparator : -1);
  m_dateFormat->setCurrentIndex(m_nDateFormat >= 0 && m_nDateFormat < 6 ? m_nDateFormat : -1);
  m_fixedWidth->setChecked(m_bFixedWidth);
  m_elapsed->setChecked(m_bElapsedTime);
  return QDialog::exec();
}

void CTextOutputDlg::accept() {
  if (m_separator->currentIndex() >= 0) m_nSeparator = m_separator->currentIndex();
  if (m_dateFormat->currentIndex() >= 0) m_nDateFormat = m_dateFormat->currentIndex();
  m_bFixedWidth = m_fixedWidth->isChecked();
  m_bElapsedTime = m_elapsed->isChecked();
  // The result follows the order of the rows, not that of the incoming list: with rows 2, 5, 7 and
  // incoming columns 7, 2, an unchanged OK gives 2, 7.
  m_aryColumns.clear();
  for (int i = 0; i < m_list->count(); ++i) {
    if (m_list->item(i)->checkState() == Qt::Checked)
      m_aryColumns.push_back(m_list->item(i)->data(Qt::UserRole).toUInt());
  }
  QDialog::accept();
}

}  // namespace scrivo

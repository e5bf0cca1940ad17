/*
 * Offers the data-source names in a combo box, with DoModal selecting the row of m_nIndex and OK
 * storing the chosen row there, so that Cancel leaves the index unchanged.
 */
#include "KRReport/ui/dialogs/CDlgOtherSettings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "KRReport/settings/DataSource.h"
#include "KRReport/ui/dialogs/ControlIds.h"
#include "shared/widgets/DialogButtons.h"

namespace krreport {

CDlgOtherSettings::CDlgOtherSettings(QWidget* parent)
    : QDialog(parent), m_pSource(Named(new QComboBox(this), "1105")) {
  setWindowTitle(QStringLiteral("Data Settings"));
  for (const std::string& name : DataSourceNames(true)) m_pSource->addItem(QString::fromStdString(name));
  auto* group = new QGroupBox(QStringLiteral("Current Graph's Data Source"), this);
  auto* inner = new QVBoxLayout(group);
  inner->addWidget(new QLabel(QStringLiteral("Korvane Data Source:"), group));
  inner->addWidget(m_pSource);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(korvane::OkCancelButtons(this));
}

int CDlgOtherSettings::DoModal(const korvane::DialogRunner& run) {
  // Row -1 means no selection, and OK without a choice stores -1 again. With 5 names, 4 selects
  // the last row and 5 selects none.
  m_pSource->setCurrentIndex(m_nIndex >= 0 && m_nIndex < m_pSource->count() ? m_nIndex : -1);
  return run(*this);
}

void CDlgOtherSettings::accept() {
  m_nIndex = m_pSource->currentIndex();
  QDialog::accept();
}

}  // namespace krreport

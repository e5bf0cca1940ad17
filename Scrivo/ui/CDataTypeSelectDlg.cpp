/*
 * Lets the user pick a data type and passes an accepted choice on to the channel settings.
 * OnDataTypeCommand puts the running type into m_nSelection, exec checks the matching radio
 * button, and a click updates the member. A cancelled dialog may hold a clicked value, but it is
 * dropped with the dialog object.
 */
#include "Scrivo/ui/CDataTypeSelectDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Scrivo/channels/ChannelSettings.h"
#include "shared/records/DataTypeLayout.h"
#include "shared/widgets/ControlId.h"

namespace scrivo {

CDataTypeSelectDlg::CDataTypeSelectDlg(QWidget* parent) : QDialog(parent), m_pRadios(new QButtonGroup(this)) {
  setWindowTitle("Data Type Select");
  korvane::WithControlId(this, kTemplateId);
  auto* group = new QGroupBox(this);
  auto* radios = new QVBoxLayout(group);
  for (int dataType = 0; dataType < korvane::kDataTypeCount; ++dataType) {
    auto* radio = new QRadioButton(QString::fromLatin1(korvane::DataTypeLayoutOf(dataType).label), group);
    radio->setObjectName(QString("dataType%1").arg(dataType));
    // The data type serves as the button's id, so idClicked delivers it directly and exec can find
    // the radio by it.
    m_pRadios->addButton(radio, dataType);
    radios->addWidget(radio);
  }
  connect(m_pRadios, &QButtonGroup::idClicked, this, [this](int dataType) { m_nSelection = dataType; });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(buttons);
}

int CDataTypeSelectDlg::exec() {
  // button() gives null for an id that no radio has, such as the initial -1, and then nothing is
  // checked.
  if (QAbstractButton* radio = m_pRadios->button(m_nSelection)) radio->setChecked(true);
  return QDialog::exec();
}

void OnDataTypeCommand(QWidget* parent, ChannelSettings& settings) {
  CDataTypeSelectDlg dialog(parent);
  dialog.m_nSelection = settings.GetDataType();
  if (dialog.exec() == QDialog::Accepted) settings.ChooseNextDataType(dialog.m_nSelection);
}

}  // namespace scrivo

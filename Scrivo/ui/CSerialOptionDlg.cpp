/*
 * Edits a private copy of the serial output settings. SetSettings fills the members, exec moves
 * them into the controls through OnInitDialog, and OnOK reads the controls back into the members
 * before it accepts; Settings then returns the result. The protocol member steers the dialog: it
 * decides which controls are enabled and whether the code column is filled. Some members change
 * before OK, since a click on a protocol or an accepted "Advance" is stored at once, so the copy
 * counts only after the dialog was accepted.
 */
#include "Scrivo/ui/CSerialOptionDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>

#include "Scrivo/ui/CSerialDataCtrl.h"
#include "platform/gui/SerialConfigDialog.h"
#include "platform/messagebox/Prompter.h"
#include "platform/serial/SerialPortNames.h"
#include "platform/text/CLocaleText.h"
#include "shared/widgets/ControlId.h"
#include "shared/widgets/DialogButtons.h"

namespace scrivo {
namespace {

// These are both the stored protocol numbers and the button ids in m_pProtocols, so a stored value
// finds its radio button directly and checkedId() gives the value back.
constexpr int kNormal = 0;
constexpr int kPason = 1;

QLabel* IdLabel(const QString& text, int id, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  if (id != 0) korvane::WithControlId(label, id);
  return label;
}

// An int as the framework's integer field takes it: blanks around an optional sign and digits.
std::optional<int> WholeNumber(const QString& text) {
  const std::string trimmed = text.trimmed().toStdString();
  const char* begin = trimmed.data();
  const char* end = begin + trimmed.size();
  // from_chars takes a minus sign but not a plus, so the plus is stepped over first: " +7 " gives
  // 7.
  if (begin != end && *begin == '+') ++begin;
  int value = 0;
  const auto [at, error] = std::from_chars(begin, end, value);
  // The number must use up the whole text. "5s" stops at the s and "2.5" at the point, so both
  // give nullopt, as do empty text and a value too large for an int.
  if (error != std::errc{} || at != end || begin == end) return std::nullopt;
  return value;
}

}  // namespace

CSerialOptionDlg::CSerialOptionDlg(QWidget* parent, Services services)
    : QDialog(parent), m_services(std::move(services)) {
  // Each service gets its default on its own, so a caller can replace the port list and keep the
  // platform's settings dialog. Later calls don't test for an empty function, so both must be set
  // here.
  if (!m_services.listPorts) m_services.listPorts = [] { return platform::listSerialPorts(); };
  if (!m_services.configurePort) m_services.configurePort = platform::configureSerialPort;
  setWindowTitle("Serial Option");
  korvane::WithControlId(this, kTemplateId);
  BuildControls();
}

void CSerialOptionDlg::BuildControls() {
  m_pOutput = korvane::WithControlId(new QCheckBox("Serial Output", this), 1023);
  m_pPorts = korvane::WithControlId(new QComboBox(this), 1025);
  // Editable, so that a stored port that isn't present can still be shown and a name typed in.
  // NoInsert keeps typed names from becoming list entries.
  m_pPorts->setEditable(true);
  m_pPorts->setInsertPolicy(QComboBox::NoInsert);
  auto* advance = korvane::CommandButton("Advance", 1024, this);
  connect(advance, &QPushButton::clicked, this, &CSerialOptionDlg::OnAdvance);

  auto* protocol = new QGroupBox("Protocol", this);
  auto* normal = korvane::WithControlId(new QRadioButton("Normal", protocol), 1058);
  auto* pason = korvane::WithControlId(new QRadioButton("Pason Protocol", protocol), 1059);
  m_pProtocols = new QButtonGroup(this);
  m_pProtocols->addButton(normal, kNormal);
  m_pProtocols->addButton(pason, kPason);
  // The clicked signal comes from the user and not from setChecked, so filling the dialog doesn't
  // run these handlers. That is why OnInitDialog calls UpdateProtocolControls itself.
  connect(normal, &QRadioButton::clicked, this, &CSerialOptionDlg::OnNormal);
  connect(pason, &QRadioButton::clicked, this, &CSerialOptionDlg::OnPason);
  m_pSeparators = korvane::WithControlId(new QComboBox(protocol), 1022);
  m_pSeparators->addItems({"Blank", "Comma", "Semicolon"});
  m_pDateFormats = korvane::WithControlId(new QComboBox(protocol), 1057);
  m_pDateFormats->addItems({"yyyy-mm-dd", "yyyy/mm/dd", "mm/dd/yy", "mm/dd/yyyy", "dd/mm/yy"});
  m_pPeriod = korvane::WithControlId(new QLineEdit(protocol), 1061);
  // The order matters: UpdateProtocolControls enables labels 0 and 1 with Normal and label 2 with
  // Pason.
  m_protocolLabels = {IdLabel("Data Separator:", 1062, protocol), IdLabel("Date Format:", 1063, protocol),
                      IdLabel("Packet Period (s):", 1064, protocol)};
  auto* grid = new QGridLayout(protocol);
  grid->addWidget(normal, 0, 0, 1, 2);
  grid->addWidget(m_protocolLabels[0], 1, 0);
  grid->addWidget(m_pSeparators, 1, 1);
  grid->addWidget(m_protocolLabels[1], 2, 0);
  grid->addWidget(m_pDateFormats, 2, 1);
  grid->addWidget(pason, 3, 0, 1, 2);
  grid->addWidget(m_protocolLabels[2], 4, 0);
  grid->addWidget(m_pPeriod, 4, 1);

  m_pDataCtrl = new CSerialDataCtrl(this);
  m_pDataCtrl->setMinimumHeight(180);
  auto* buttons = korvane::OkCancelButtons(this);
  // OK checks the settings before it closes.
  disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::accepted, this, &CSerialOptionDlg::OnOK);

  auto* port = new QGridLayout;
  port->addWidget(new QLabel("Serial Port:", this), 0, 0);
  port->addWidget(m_pPorts, 0, 1);
  port->addWidget(advance, 0, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pOutput);
  layout->addLayout(port);
  layout->addWidget(protocol);
  layout->addWidget(m_pDataCtrl);
  layout->addWidget(buttons);
}

// m_nDataType and m_bHasSelection are not part of the settings; the caller sets them separately,
// before exec.
void CSerialOptionDlg::SetSettings(const SerialSettings& s) {
  m_bSerialOutput = s.outputOn;
  m_strSerialPort = s.portName;
  m_dcbSerial = s.dcb;
  m_nSerialSeparator = s.separator;
  m_nSerialDateFormat = s.dateFormat;
  m_arySerialItems = s.outputItems;
  m_nSerialProtocol = static_cast<int>(s.protocol);
  m_nPacketPeriod = static_cast<int>(s.packetPeriod);
  m_aryPasonCodes = s.pasonCodes;
}

SerialSettings CSerialOptionDlg::Settings() const {
  SerialSettings s;
  s.outputOn = m_bSerialOutput;
  s.portName = m_strSerialPort;
  s.dcb = m_dcbSerial;
  s.separator = m_nSerialSeparator;
  s.dateFormat = m_nSerialDateFormat;
  s.outputItems = m_arySerialItems;
  s.protocol = static_cast<std::uint32_t>(m_nSerialProtocol);
  s.packetPeriod = static_cast<std::uint32_t>(m_nPacketPeriod);
  s.pasonCodes = m_aryPasonCodes;
  return s;
}

// The controls are filled here and not in the constructor, so members set between construction and
// exec are the ones shown.
int CSerialOptionDlg::exec() {
  OnInitDialog();
  return QDialog::exec();
}

void CSerialOptionDlg::OnInitDialog() {
  std::vector<std::string> ports = m_services.listPorts();
  // A name sorts before longer names that begin with it, so SelectStoredPort, which takes the
  // first match, meets COM1 before COM10.
  std::sort(ports.begin(), ports.end(), [](const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
  });
  m_pPorts->clear();
  for (const std::string& port : ports) m_pPorts->addItem(QString::fromStdString(port));
  SelectStoredPort();
  // A stored number outside the list selects nothing, and OnOK then leaves that number as it was.
  // The limits 3 and 5 must match the entries added in BuildControls.
  m_pSeparators->setCurrentIndex(m_nSerialSeparator < 3 ? static_cast<int>(m_nSerialSeparator) : -1);
  m_pDateFormats->setCurrentIndex(m_nSerialDateFormat < 5 ? static_cast<int>(m_nSerialDateFormat) : -1);

  m_pDataCtrl->InsertRows(CSerialDataCtrl::RowsOf(m_nDataType));
  for (int row = 0; row < m_pDataCtrl->rowCount(); ++row) {
    const bool listed = std::find(m_arySerialItems.begin(), m_arySerialItems.end(),
                                  m_pDataCtrl->KindAt(row)) != m_arySerialItems.end();
    // The flag tells an empty selection from no selection: with an empty item list, true leaves
    // every row unticked and false ticks them all.
    m_pDataCtrl->SetTicked(row, listed || !m_bHasSelection);
  }
  // Needs the rows to be in place, because it also writes their code cells.
  UpdateProtocolControls();
  m_pOutput->setChecked(m_bSerialOutput != 0);
  // A protocol other than 0 or 1, such as the initial -1, has no button. Both radio buttons then
  // stay unchecked, and OnOK asks for a choice.
  if (QAbstractButton* radio = m_pProtocols->button(m_nSerialProtocol)) radio->setChecked(true);
  m_pPeriod->setText(QString::number(m_nPacketPeriod));
}

// The combo box's own search: the first entry that begins with the stored name, case ignored.
void CSerialOptionDlg::SelectStoredPort() {
  const QString stored = QString::fromStdString(m_strSerialPort);
  int found = -1;
  // Every text begins with the empty string, so an empty stored name skips the search; otherwise
  // it would pick the first port.
  for (int i = 0; i < m_pPorts->count() && found < 0 && !stored.isEmpty(); ++i) {
    if (m_pPorts->itemText(i).startsWith(stored, Qt::CaseInsensitive)) found = i;
  }
  // Setting the index also replaces the edit text, so the stored name has to be put in afterwards.
  m_pPorts->setCurrentIndex(found);
  if (found < 0) m_pPorts->setEditText(stored);
}

void CSerialOptionDlg::OnNormal() {
  m_nSerialProtocol = kNormal;
  UpdateProtocolControls();
}

void CSerialOptionDlg::OnPason() {
  m_nSerialProtocol = kPason;
  UpdateProtocolControls();
}

// With neither protocol chosen both flags are false: all the protocol fields are disabled and the
// code cells stay as they are.
void CSerialOptionDlg::UpdateProtocolControls() {
  const bool normal = m_nSerialProtocol == kNormal;
  const bool pason = m_nSerialProtocol == kPason;
  for (QWidget* w : {static_cast<QWidget*>(m_pSeparators), static_cast<QWidget*>(m_pDateFormats),
                     static_cast<QWidget*>(m_protocolLabels[0]), static_cast<QWidget*>(m_protocolLabels[1])})
    w->setEnabled(normal);
  m_pPeriod->setEnabled(pason);
  m_protocolLabels[2]->setEnabled(pason);
  for (int row = 0; row < m_pDataCtrl->rowCount(); ++row) {
    const std::uint32_t kind = m_pDataCtrl->KindAt(row);
    // Codes typed but not yet confirmed are lost on a change to Normal. Going back to Pason shows
    // m_aryPasonCodes again, which is updated from the cells only in OnOK.
    if (normal) m_pDataCtrl->SetCodeText(row, {});
    // The channel kind, not the row, is the index into the codes: a row of kind 3 shows
    // m_aryPasonCodes[3]. A kind past the end of the array has no code and its cell is left alone.
    if (pason && kind < m_aryPasonCodes.size())
      m_pDataCtrl->SetCodeText(row, QString::number(m_aryPasonCodes[kind]));
  }
}

void CSerialOptionDlg::OnAdvance() {
  // Without a selected entry the service gets an empty port name, even if the box shows the stored
  // name of an absent port.
  const std::string port =
      m_pPorts->currentIndex() >= 0 ? m_pPorts->currentText().toStdString() : std::string();
  // The service works on a local copy, so whatever it wrote before a cancel doesn't reach the
  // member.
  DcbBytes dcb = m_dcbSerial;
  if (m_services.configurePort(this, port, dcb)) m_dcbSerial = dcb;
}

// The protocol is checked before anything is read. The packet period is checked last, so when it
// fails the dialog stays open with the other members already updated; the next OK reads them
// again.
void CSerialOptionDlg::OnOK() {
  if (m_nSerialProtocol != kNormal && m_nSerialProtocol != kPason) {
    platform::messageBox(kNoProtocolMessage);
    return;
  }
  // Under Normal the code cells are blank, and reading them would overwrite the stored codes with
  // the value of an empty text.
  if (m_nSerialProtocol == kPason) ReadPasonCodes();
  // No entry selected (no port present): what the box shows, or else the stored name.
  const QString port = m_pPorts->currentText().trimmed();
  if (!port.isEmpty()) m_strSerialPort = port.toStdString();
  // An index of -1 means the stored number was not in the list and nothing was picked since, so
  // that number is kept.
  if (m_pSeparators->currentIndex() >= 0)
    m_nSerialSeparator = static_cast<std::uint32_t>(m_pSeparators->currentIndex());
  if (m_pDateFormats->currentIndex() >= 0)
    m_nSerialDateFormat = static_cast<std::uint32_t>(m_pDateFormats->currentIndex());
  ReadItems();
  if (!ReadPacketPeriod()) return;
  accept();
}

void CSerialOptionDlg::ReadPasonCodes() {
  for (int row = 0; row < m_pDataCtrl->rowCount(); ++row) {
    const std::uint32_t kind = m_pDataCtrl->KindAt(row);
    if (kind < m_aryPasonCodes.size())
      m_aryPasonCodes[kind] =
          static_cast<std::uint32_t>(platform::atoiC(m_pDataCtrl->CodeText(row).toStdString()));
  }
}

// The list is rebuilt from the top row down, so the items end up in row order whatever order they
// were stored in.
void CSerialOptionDlg::ReadItems() {
  m_arySerialItems.clear();
  for (int row = 0; row < m_pDataCtrl->rowCount(); ++row) {
    if (m_pDataCtrl->IsTicked(row)) m_arySerialItems.push_back(m_pDataCtrl->KindAt(row));
  }
}

// Besides the period this takes over the output check box and the protocol. It runs for both
// protocols, so the period must be an integer under Normal too, where its field is disabled.
bool CSerialOptionDlg::ReadPacketPeriod() {
  m_bSerialOutput = m_pOutput->isChecked() ? 1 : 0;
  m_nSerialProtocol = m_pProtocols->checkedId();
  const std::optional<int> period = WholeNumber(m_pPeriod->text());
  if (!period) {
    platform::messageBox(kBadIntegerMessage);
    m_pPeriod->setFocus();
    return false;
  }
  // A period that is too short is raised without a message: 1, 0 and -4 all become 2, while 5
  // stays 5.
  m_nPacketPeriod = std::max(*period, kMinPacketPeriod);
  return true;
}

}  // namespace scrivo

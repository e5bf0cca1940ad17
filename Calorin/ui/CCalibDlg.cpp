/*
 * Lets the operator edit one calibration and writes it to its file on OK. The constructor reads
 * the file, lays the caller's channel, title and type over it and then builds and fills the
 * controls. m_calibration holds the values last confirmed, while a newly chosen curve path waits
 * in m_strCurveFile until OK. accept() collects the entries in a copy, so a refused entry changes
 * neither m_calibration nor the file. During a voltage capture the OK, Cancel, Low and High
 * buttons are disabled until the capture reports that it has finished.
 */
#include "Calorin/ui/CCalibDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>
#include <optional>

#include "Calorin/LiveCapture.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"
#include "platform/text/Windows1252.h"
#include "shared/calibration/RtdCurve.h"
#include "shared/units/CTemperature.h"
#include "shared/widgets/CalibrationCapture.h"
#include "shared/widgets/DialogFields.h"
#include "shared/widgets/FileChooser.h"

namespace calorin {
namespace {

constexpr int kTitleLength = 16;
constexpr int kLastChannel = 8;
constexpr unsigned kWarning = platform::mb::OK | platform::mb::ICONEXCLAMATION;

QString DisplayedPath(const std::string& path) {
  return path.empty() ? QStringLiteral("(none: the probe's standard curve)")
                      : platform::fromWindows1252(path);
}

}  // namespace

CCalibDlg::CCalibDlg(QWidget* parent, std::string calibrationPath, int channel, const std::string& title,
                     int type)
    : QDialog(parent),
      m_strPath(std::move(calibrationPath)),
      m_pCapture(new korvane::CalibrationCapture(this)) {
  connect(m_pCapture, &korvane::CalibrationCapture::finished, this, [this] { EnableButtons(true); });
  // The file is read first and the caller's three values are set afterwards; in the other order
  // the file would overwrite them. The curve path is taken from the file.
  m_calibration.ReadCalFile(m_strPath);
  m_calibration.m_nChannel = channel;
  m_calibration.m_strTitle = title;
  m_calibration.m_nSignalType = type;
  m_strCurveFile = m_calibration.m_strCurveFile;
  setWindowTitle("Calibration");
  BuildControls();
  FillControls();
}

CCalibDlg::~CCalibDlg() = default;

void CCalibDlg::BuildControls() {
  m_pTitle = new QLineEdit(this);
  // The limit holds for setText as well, so a longer title from the caller is cut to 16
  // characters.
  m_pTitle->setMaxLength(kTitleLength);
  m_pChannel = new QSpinBox(this);
  m_pChannel->setRange(1, kLastChannel);
  m_pType = new QComboBox(this);
  m_pType->addItems({"Generic - 0 to 5 volt Input", "Palstrom RTD - Frequency Input"});
  // activated is sent only when the operator picks an entry, not on setCurrentIndex. FillControls
  // therefore calls EnableGroups itself.
  connect(m_pType, &QComboBox::activated, this, &CCalibDlg::EnableGroups);

  m_pGenericGroup = new QGroupBox("Generic - 0 to 5 volt two-point calibration", this);
  m_pUnits = new QComboBox(m_pGenericGroup);
  m_pLowTemperature = new QLineEdit(m_pGenericGroup);
  m_pHighTemperature = new QLineEdit(m_pGenericGroup);
  m_pLowVolts = new QLineEdit(m_pGenericGroup);
  m_pHighVolts = new QLineEdit(m_pGenericGroup);
  m_pLowButton = new QPushButton("Low", m_pGenericGroup);
  m_pHighButton = new QPushButton("High", m_pGenericGroup);
  connect(m_pLowButton, &QPushButton::clicked, this,
          [this] { Capture(m_pLowVolts, "Calibrating Lower Limit"); });
  connect(m_pHighButton, &QPushButton::clicked, this,
          [this] { Capture(m_pHighVolts, "Calibrating Upper Limit"); });
  auto* generic = new QGridLayout(m_pGenericGroup);
  generic->addWidget(new QLabel("Temp Units"), 0, 0);
  generic->addWidget(m_pUnits, 0, 1);
  generic->addWidget(new QLabel("Low Temp"), 1, 0);
  generic->addWidget(m_pLowTemperature, 1, 1);
  generic->addWidget(new QLabel("High Temp"), 2, 0);
  generic->addWidget(m_pHighTemperature, 2, 1);
  generic->addWidget(new QLabel("Low Voltage"), 3, 0);
  generic->addWidget(m_pLowVolts, 3, 1);
  generic->addWidget(m_pLowButton, 3, 2);
  generic->addWidget(new QLabel("High Voltage"), 4, 0);
  generic->addWidget(m_pHighVolts, 4, 1);
  generic->addWidget(m_pHighButton, 4, 2);

  m_pRtdGroup = new QGroupBox("Palstrom RTD - calibration file", this);
  m_pCurveFile = new QLabel(m_pRtdGroup);
  m_pCurveFile->setWordWrap(true);
  auto* select = new QPushButton("Select File ...", m_pRtdGroup);
  auto* remove = new QPushButton("Remove ...", m_pRtdGroup);
  connect(select, &QPushButton::clicked, this, &CCalibDlg::SelectCurveFile);
  connect(remove, &QPushButton::clicked, this, &CCalibDlg::RemoveCurveFile);
  auto* rtd = new QGridLayout(m_pRtdGroup);
  rtd->addWidget(m_pCurveFile, 0, 0, 1, 2);
  rtd->addWidget(select, 1, 0);
  rtd->addWidget(remove, 1, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_pOk = buttons->button(QDialogButtonBox::Ok);
  m_pCancel = buttons->button(QDialogButtonBox::Cancel);
  // OK goes through this class's accept() and its checks. Cancel goes straight to QDialog::reject,
  // and nothing from the controls is stored.
  connect(buttons, &QDialogButtonBox::accepted, this, &CCalibDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* top = new QFormLayout;
  top->addRow("Name", m_pTitle);
  top->addRow("Channel", m_pChannel);
  top->addRow("Type", m_pType);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(m_pGenericGroup);
  layout->addWidget(m_pRtdGroup);
  layout->addWidget(buttons);
}

void CCalibDlg::FillControls() {
  korvane::FillUnitCombo(m_pUnits, korvane::CTemperature(),
                         static_cast<std::uint32_t>(m_calibration.m_nTemperatureUnit));
  m_pTitle->setText(platform::fromWindows1252(m_calibration.m_strTitle));
  m_pChannel->setValue(m_calibration.m_nChannel);
  // The list has two rows, so a type of 1 or more selects row 1 and anything below selects row 0:
  // 3 becomes 1, -1 becomes 0. On OK the row number is what gets written.
  const int type = m_calibration.m_nSignalType >= 1 ? 1 : 0;
  m_pType->setCurrentIndex(type);
  m_pLowTemperature->setText(korvane::NumberText(m_calibration.m_dLowTemperature));
  m_pHighTemperature->setText(korvane::NumberText(m_calibration.m_dHighTemperature));
  m_pLowVolts->setText(korvane::NumberText(m_calibration.m_dLowInput));
  m_pHighVolts->setText(korvane::NumberText(m_calibration.m_dHighInput));
  m_pCurveFile->setText(DisplayedPath(m_strCurveFile));
  EnableGroups(type);
}

// Exactly one group is enabled for any number. A disabled group keeps its contents, and
// ExchangeFields reads both groups whichever is enabled.
void CCalibDlg::EnableGroups(int type) {
  m_pRtdGroup->setEnabled(type >= 1);
  m_pGenericGroup->setEnabled(type <= 0);
}

// The file is read only to test it; the curve is dropped and just the path is kept. Equal
// neighbouring frequencies are the one result that refuses the path, and the previous one then
// stays. An empty path skips the test and means that no curve file is used.
void CCalibDlg::SetCurveFile(const std::string& path) {
  korvane::RtdCurve curve;
  if (!path.empty() && curve.ReadFile(path) == korvane::RtdCurve::ReadResult::EqualFrequencies) {
    platform::messageBox(
        "Two neighbouring points of the curve file have the same frequency; the file was not taken.",
        kWarning);
    return;
  }
  m_strCurveFile = path;
  m_pCurveFile->setText(DisplayedPath(m_strCurveFile));
}

void CCalibDlg::SelectCurveFile() {
  namespace fs = std::filesystem;
  const fs::path current = platform::nativePath(m_strCurveFile);
  std::error_code error;
  fs::path folder = current.parent_path();
  // The error_code form of is_directory returns false instead of throwing when the folder cannot
  // be examined, and the chooser then starts in the default folder.
  if (m_strCurveFile.empty() || !fs::is_directory(folder, error)) {
    folder = platform::nativePath("C:\\Vessikon\\");
  }
  const std::string name = current.filename().string();
  // A name containing one of these characters is not offered: for "probe#2.rtd" the chooser starts
  // with "*.rtd" instead, while the folder is still used.
  const bool offerName = !name.empty() && name.find_first_of("#%;/\\") == std::string::npos;
  korvane::FileChooser chooser;
  chooser.caption = QStringLiteral("Get Calibration File");
  chooser.filter = QStringLiteral("Cal File (*.rtd)|*.rtd|All Files (*.*)|*.*||");
  chooser.folder = platform::storedPath(folder);
  chooser.file = offerName ? platform::storedFileName(m_strCurveFile, "\\/") : std::string("*.rtd");
  // When no path comes back, the present curve file stays as it is.
  if (const std::optional<std::string> chosen = korvane::ChooseFile(korvane::ModalRunner(), this, chooser)) {
    SetCurveFile(*chosen);
  }
}

void CCalibDlg::RemoveCurveFile() {
  if (platform::messageBox("Would you like to remove the calibration file and use the defaults?",
                           platform::mb::YESNO | platform::mb::ICONQUESTION) == platform::mb::IDYES) {
    // Only the dialog forgets the path. The curve file remains on disk, and the calibration file
    // changes only at OK.
    SetCurveFile("");
  }
}

void CCalibDlg::Capture(QLineEdit* target, const QString& caption) {
  // The buttons are disabled before Start, so that a capture which finished at once would still
  // leave them enabled; the other order would lock them for good.
  EnableButtons(false);
  // The capture uses the channel and type shown in the controls now, even if they have not been
  // confirmed with OK.
  m_pCapture->Start(target, caption,
                    std::make_unique<LiveCapture>(m_pChannel->value(), m_pType->currentIndex() >= 1));
}

void CCalibDlg::EnableButtons(bool enable) {
  for (QPushButton* button : {m_pOk, m_pCancel, m_pLowButton, m_pHighButton}) {
    button->setEnabled(enable);
  }
}

// Checks the units, then the four numbers, then the voltages, and stops at the first failure with
// one message. By then some fields of `out` may already be filled, so callers must pass a copy and
// drop it when the result is false.
bool CCalibDlg::ExchangeFields(korvane::CCalibCalorin& out) {
  if (m_pUnits->currentIndex() < 0) {
    platform::messageBox("Please select units", kWarning);
    return false;
  }
  // The order follows the form from top to bottom, so the first bad number reported is the topmost
  // one, and it gets the focus.
  const std::pair<QLineEdit*, double*> numbers[] = {{m_pLowTemperature, &out.m_dLowTemperature},
                                                    {m_pHighTemperature, &out.m_dHighTemperature},
                                                    {m_pLowVolts, &out.m_dLowInput},
                                                    {m_pHighVolts, &out.m_dHighInput}};
  for (const auto& [edit, field] : numbers) {
    const std::optional<double> value = korvane::ReadNumber(edit);
    if (!value) {
      platform::messageBox("Please enter a number.", kWarning);
      edit->setFocus();
      return false;
    }
    *field = *value;
  }
  // Two equal voltages give no slope for the line: 2.5 and 2.5 are refused. Two zeros are exempt
  // and pass.
  if (out.m_dLowInput == out.m_dHighInput && out.m_dLowInput != 0.0) {
    platform::messageBox("The low and the high voltage must differ.", kWarning);
    m_pHighVolts->setFocus();
    return false;
  }
  out.m_nTemperatureUnit = static_cast<std::int32_t>(m_pUnits->currentData().toUInt());
  out.m_strTitle = platform::toWindows1252(m_pTitle->text());
  out.m_nChannel = m_pChannel->value();
  out.m_nSignalType = m_pType->currentIndex();
  out.m_strCurveFile = m_strCurveFile;
  return true;
}

void CCalibDlg::accept() {
  // Starting from m_calibration keeps the fields that have no control here, such as the damping,
  // as they were read from the file.
  korvane::CCalibCalorin confirmed = m_calibration;
  if (!ExchangeFields(confirmed)) {
    return;
  }
  m_calibration = confirmed;
  m_calibration.WriteFactoryCalFile(m_strPath);  // a file that cannot be written is skipped silently
  // The base version closes the dialog and sets the result to Accepted. It comes last, so whoever
  // waits for the dialog finds the file already written.
  QDialog::accept();
}

}  // namespace calorin

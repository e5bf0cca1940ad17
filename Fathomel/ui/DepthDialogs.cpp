/*
 * Builds the small depth dialogs, which gather the operator's input and leave acting on it to the
 * caller, who reads the getters afterwards. The chooser's buttons end it through reject(), so the
 * caller has to go by Choice() and not by the result code. Calibration is the one with a running
 * state: OnStartStop toggles it, the timer refreshes the count, and accept() turns the last count
 * into a pulse count and a direction.
 */
#include "Fathomel/ui/DepthDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>

#include "shared/widgets/ControlId.h"
#include "shared/widgets/DialogButtons.h"
#include "shared/widgets/DialogFields.h"

namespace fathomel {
namespace {

QPushButton* OkButton(QDialogButtonBox* buttons) { return korvane::FindControl<QPushButton>(*buttons, 1); }

}  // namespace

CChangePrimaryDlg::CChangePrimaryDlg(const QString& depthText, QWidget* parent) : QDialog(parent) {
  setWindowTitle("Change Depth");
  auto* layout = new QVBoxLayout(this);
  const struct {
    const char* text;
    int id;
    int choice;
  } buttons[] = {{"Encoder", 1105, kEncoder},
                 {"Units", 1106, kUnits},
                 {"Alarms", 1107, kAlarms},
                 {"Change Primary Depth", 1112, kPrimary},
                 {"Change Secondary Depth", 1113, kSecondary}};
  for (const auto& b : buttons) {
    QPushButton* button = korvane::CommandButton(b.text, b.id, this);
    layout->addWidget(button);
    const int choice = b.choice;
    connect(button, &QPushButton::clicked, this, [this, choice] {
      // The choice is set before reject() ends the dialog. Closing it without a button leaves
      // kNone.
      m_nChoice = choice;
      reject();
    });
    // Enter presses "Encoder".
    if (b.id == 1105) button->setDefault(true);
  }
  // The hidden depth box and OK of the dialog's template.
  auto* label = new QLabel("Depth", this);
  QLineEdit* depth = korvane::WithControlId(new QLineEdit(depthText, this), 1006);
  QDialogButtonBox* okCancel = korvane::OkCancelButtons(this);
  // Keeps the hidden OK from competing with "Encoder" for the Enter key.
  OkButton(okCancel)->setAutoDefault(false);
  for (QWidget* hidden : {static_cast<QWidget*>(label), static_cast<QWidget*>(depth),
                          static_cast<QWidget*>(OkButton(okCancel))}) {
    hidden->hide();
  }
  layout->addWidget(okCancel);
}

CChangeDepth1Dlg::CChangeDepth1Dlg(const QString& depthText, QWidget* parent) : QDialog(parent) {
  setWindowTitle("Change Primary");
  auto* layout = new QFormLayout(this);
  m_pDepth = korvane::WithControlId(new QLineEdit(depthText, this), 1006);
  layout->addRow("Primary Depth:", m_pDepth);
  layout->addRow(korvane::OkCancelButtons(this));
  m_pDepth->setFocus();
}

std::string CChangeDepth1Dlg::DepthText() const { return m_pDepth->text().toStdString(); }

CChangeSecondaryDlg::CChangeSecondaryDlg(const QString& depthText, const QString& offsetText, bool tracking,
                                         QWidget* parent)
    : QDialog(parent) {
  setWindowTitle("Change Secondary");
  auto* layout = new QFormLayout(this);
  m_pDepth = korvane::WithControlId(new QLineEdit(depthText, this), 1007);
  m_pTracking = new QCheckBox("Tracking", this);
  m_pTracking->setObjectName("1070");
  m_pTracking->setChecked(tracking);
  m_pOffset = korvane::WithControlId(new QLineEdit(offsetText, this), 1110);
  layout->addRow("Secondary Depth:", m_pDepth);
  layout->addRow(m_pTracking);
  layout->addRow("Offset from Primary:", m_pOffset);
  layout->addRow(korvane::OkCancelButtons(this));
  // clicked comes only from the operator, not from setChecked() above, so the first state of the
  // boxes is set by calling EnableBoxes() directly.
  connect(m_pTracking, &QCheckBox::clicked, this, &CChangeSecondaryDlg::EnableBoxes);
  EnableBoxes();
}

// Exactly one of the two boxes is open at a time: the offset while tracking, the depth otherwise.
// The focus moves to the open one, as a disabled box cannot hold it.
void CChangeSecondaryDlg::EnableBoxes() {
  const bool tracking = m_pTracking->isChecked();
  m_pDepth->setEnabled(!tracking);
  m_pOffset->setEnabled(tracking);
  (tracking ? m_pOffset : m_pDepth)->setFocus();
}

bool CChangeSecondaryDlg::IsTracking() const { return m_pTracking->isChecked(); }
std::string CChangeSecondaryDlg::DepthText() const { return m_pDepth->text().toStdString(); }
std::string CChangeSecondaryDlg::OffsetText() const { return m_pOffset->text().toStdString(); }

CCalibrationDlg::CCalibrationDlg(CountSource counts, int unit, QWidget* parent)
    : QDialog(parent), m_counts(std::move(counts)), m_nUnit(unit) {
  setWindowTitle("Calibrate Encoder");
  auto* layout = new QGridLayout(this);
  m_pDistance = korvane::WithControlId(new QLineEdit(korvane::NumberText(m_dDistance), this), 1100);
  m_pUnit = new QComboBox(this);
  m_pUnit->setObjectName("1031");
  m_pUnit->addItems({"meter", "feet"});
  // A unit other than 0 or 1 leaves the box with no selection, and accept() then stores -1 unless
  // the operator picks one.
  m_pUnit->setCurrentIndex(unit == 0 || unit == 1 ? unit : -1);
  m_pCountsText = new QLabel("Press Start", this);
  m_pCountsText->setObjectName("1103");
  QFont bold = m_pCountsText->font();
  bold.setBold(true);
  bold.setPixelSize(30);
  m_pCountsText->setFont(bold);
  m_pStart = korvane::CommandButton("Start", 1102, this);
  QDialogButtonBox* buttons = korvane::OkCancelButtons(this);
  m_pOk = OkButton(buttons);
  layout->addWidget(new QLabel("Distance:", this), 0, 0);
  layout->addWidget(m_pDistance, 0, 1);
  layout->addWidget(m_pUnit, 0, 2);
  layout->addWidget(new QLabel("Counts:", this), 1, 0);
  layout->addWidget(m_pCountsText, 1, 1, 1, 2);
  layout->addWidget(m_pStart, 2, 0);
  layout->addWidget(buttons, 2, 1, 1, 2);
  connect(m_pStart, &QPushButton::clicked, this, &CCalibrationDlg::OnStartStop);
  m_timer.setInterval(200);
  connect(&m_timer, &QTimer::timeout, this, &CCalibrationDlg::OnTimer);
  m_pDistance->setFocus();
}

// Each Start begins a new count: the source's present reading becomes the zero point and the
// former result is dropped. OK stays disabled until Stop, so an unfinished run cannot be taken.
void CCalibrationDlg::OnStartStop() {
  m_bRunning = !m_bRunning;
  if (m_bRunning) {
    m_nCounts = 0;
    m_nStartCount = m_counts();
    m_timer.start();
    m_pStart->setText("Stop");
  } else {
    m_timer.stop();
    m_pStart->setText("Start");
  }
  m_pOk->setEnabled(!m_bRunning);
}

// Takes the difference from the start reading as unsigned, where wrapping is well defined, and
// reads it back as signed. From 2147483647 to -2147483648 it is 1, and from 500 to 380 it is -120.
void CCalibrationDlg::OnTimer() {
  if (!m_bRunning) return;
  // Counts wrap at 32 bits like the box's counter.
  m_nCounts = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_counts()) -
                                        static_cast<std::uint32_t>(m_nStartCount));
  m_pCountsText->setText(QString::number(m_nCounts));
}

// Checks everything before storing anything, so a refused OK leaves the dialog open with its
// earlier results in place.
void CCalibrationDlg::accept() {
  const std::optional<double> distance = korvane::ReadNumber(m_pDistance);
  // No scale comes of 0 pulses or a distance that is not positive: OK is refused.
  if (m_bRunning || m_nCounts == 0 || !distance || !(*distance > 0)) return;
  m_dDistance = *distance;
  m_nUnit = m_pUnit->currentIndex();
  // The sign becomes the direction and the magnitude the pulse count: -1200 gives reverse and
  // 1200. Subtracting from 0u also handles the lowest 32-bit value, whose signed negation would
  // overflow.
  m_bReverse = m_nCounts < 0;
  m_nPulseCount =
      m_bReverse ? 0u - static_cast<std::uint32_t>(m_nCounts) : static_cast<std::uint32_t>(m_nCounts);
  QDialog::accept();
}

}  // namespace fathomel

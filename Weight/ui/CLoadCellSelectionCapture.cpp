// The transducer dialog's live readings: point captures, the verify run and
// the field changes that follow it, and the point table.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "Weight/OWeightDevice.h"
#include "Weight/ui/CLoadCellSelectionDlg.h"
#include "gauges/framework/records/GaugeUnits.h"
#include "shared/calibration/OLoadCell.h"
#include "shared/widgets/CMultiPoingDlg.h"

namespace heftor {

using korvane::OLoadCell;
using namespace korvane::calibration;

// While a new transducer is being edited, its chosen kind decides; otherwise the kind of the one
// shown.
std::uint32_t CLoadCellSelectionDlg::CaptureKind() const {
  return m_nEditing == kEditNew ? m_nNewKind : m_nShownKind;
}

void CLoadCellSelectionDlg::StartCapture(WeightCapture::Point point, QLineEdit* target) {
  const std::optional<Fields> fields = ReadFields();
  // One capture at a time: a press while any capture runs starts nothing.
  if (!fields || m_pCapture->Capturing()) return;
  // The capture works with the values now in the fields, applied or not. This cell is temporary
  // and the list is not touched.
  const std::unique_ptr<OLoadCell> cell = Collect(CaptureKind(), *fields);
  m_pCapture->StartCapture(point, *cell, target);
}

void CLoadCellSelectionDlg::OnZero() { StartCapture(WeightCapture::Point::Lower, m_pZero); }

void CLoadCellSelectionDlg::OnFullScale() { StartCapture(WeightCapture::Point::Upper, m_pFull); }

// Only a load pin has a middle point. It is captured as an upper point like full scale, but the
// reading goes to the middle voltage field.
void CLoadCellSelectionDlg::OnMiddleScale() {
  if (CaptureKind() == kTransducerLoadPin) StartCapture(WeightCapture::Point::Upper, m_pMiddleVoltage);
}

// One button starts and stops the run, and its caption follows. The caption goes back to "Verify"
// if a field is bad or the run does not start.
void CLoadCellSelectionDlg::OnVerify() {
  if (m_pCapture->Verifying()) {
    StopVerify();
    return;
  }
  m_pVerify->setText("Stop");
  const std::optional<Fields> fields = ReadFields();
  if (!fields) {
    m_pVerify->setText("Verify");
    return;
  }
  Replace(m_nShownKind, m_nShownIndex, Collect(m_nShownKind, *fields));
  // The shown transducer with its point table; a new one not yet listed as collected.
  const std::unique_ptr<OLoadCell> collected = Collect(m_nShownKind, *fields);
  const OLoadCell* shown = LoadCellAt(m_nShownKind, m_nShownIndex);
  if (!m_pCapture->StartVerify(shown ? *shown : *collected, m_pLiveVoltage, m_pLiveTension)) {
    m_pVerify->setText("Verify");
  }
}

void CLoadCellSelectionDlg::StopVerify() {
  if (!m_pCapture->Verifying()) return;
  m_pCapture->StopVerify();
  m_pVerify->setText("Verify");
}

void CLoadCellSelectionDlg::OnFieldChange() { RefreshVerifyDevice(); }

// Passes edited fields on to the device of a running verify, so its readings follow the edit. It
// does nothing without such a device or during a capture.
void CLoadCellSelectionDlg::RefreshVerifyDevice() {
  if (!m_pCapture) return;  // the dialog is closing
  OWeightDevice* device = m_pCapture->VerifyDevice();
  if (!device || m_pCapture->Capturing()) return;
  // Read quietly, since a half-typed number is normal during an edit; the device then keeps its
  // previous settings.
  const std::optional<Fields> fields = ReadFields(true);
  if (!fields) return;
  const std::unique_ptr<OLoadCell> cell = Collect(m_nShownKind, *fields);
  const LOADCELL_T& record = cell->m_settings;
  if (record.nKind == kTransducerSlickLine) {
    // The index comes from the record and may lie past the table's end, in which case default
    // coefficients are used.
    const auto entry = static_cast<std::size_t>(record.nLineEntry);
    device->SetSlickEntry(entry < m_file.m_arySlickCoeff.size() ? *m_file.m_arySlickCoeff[entry]
                                                                : korvane::OSlickCoeff{});
  }
  device->ApplyTransducerRecord(record);
  device->SetChannel(static_cast<int>(record.nChannel));
  device->SetInline(record.nInline != 0);
  device->SetSheaveAngle(record.dSheaveAngle);
}

void CLoadCellSelectionDlg::OnPointTable() {
  if (m_nShownKind != kTransducerAnalog) return;
  const std::optional<Fields> fields = ReadFields();
  if (!fields) return;
  Replace(m_nShownKind, m_nShownIndex, Collect(m_nShownKind, *fields));
  // Fetched only after Replace, which puts a new object in the list and destroys the old one.
  OLoadCell* cell = LoadCellAt(m_nShownKind, m_nShownIndex);
  if (!cell) return;
  // A copy rather than a reference, so SetSettings below gets the values from before the points
  // were added.
  const LOADCELL_T settings = cell->m_settings;
  if (cell->m_aryPoints.size() < 2) {
    // A transducer without its table yet gets the two points of its line.
    cell->m_aryPoints.clear();
    // With 0.1 V at zero and 5 V at 10000, the table becomes (0, 0.1) and (10000, 5).
    cell->AddPoint(0.0, settings.dZeroVoltage, 0.0);
    cell->AddPoint(settings.dFullScaleTension, settings.dFullScaleVoltage, settings.dFullScaleTension);
  }
  cell->SetSettings(settings);
  const std::string unit = gauges::GaugeUnits::Weight().GetUnitName(static_cast<int>(settings.nTensionUnit));
  korvane::CMultiPoingDlg points(*cell, QString::fromStdString(unit), this);
  // The point dialog works on the listed cell itself, so after OK the fields are filled again from
  // it.
  if (m_runDialog(points) == QDialog::Accepted) ShowTransducer(m_nShownKind, m_nShownIndex);
}

}  // namespace heftor

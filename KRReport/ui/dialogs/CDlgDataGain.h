#pragma once
// "Data Scale": the temporary gain and shift the report data applies to one
// channel. Every change is applied at once and the view repainted; "OK" and
// Esc only close the dialog.

#include <QDialog>
#include <cstdint>

#include "shared/widgets/DialogRunner.h"

class QComboBox;
class QLineEdit;

namespace krreport {

class ReportDocView;

class CDlgDataGain : public QDialog {
  Q_OBJECT

 public:
  explicit CDlgDataGain(QWidget* parent = nullptr);

  // Fills the list and the fields from m_pView's graph, then runs the dialog through `run`.
  int DoModal(const korvane::DialogRunner& run);

  double m_dScale = 1.0;
  double m_dShift = 0.0;
  std::uint32_t m_dwTraceCode = 0;
  ReportDocView* m_pView = nullptr;

 private:
  void FillList();
  void UpdateControls();
  void ReadControls();
  void OnSelectData(int index);
  void OnScaleChange(const QString& text);
  void OnShiftChange(const QString& text);
  void OnApply();
  void Apply();

  QComboBox* m_pData;
  QLineEdit* m_pScale;
  QLineEdit* m_pShift;
};

}  // namespace krreport

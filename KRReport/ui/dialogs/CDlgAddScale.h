#pragma once
// The "Vertical Scale(s)" dialog: edits one of the graph's four vertical
// scales at a time (data type, unit, colour, label, shown or not, range or
// automatic scaling). Every change goes into the graph at once and the view
// is repainted; the dialog is closed with its caption or Escape and nothing
// is copied back afterwards.

#include <QDialog>
#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvane {
inline namespace widgets {
class CColorComboEx;
}
}  // namespace korvane

namespace krreport {

class CGraph;
class SpinArrows;

class CDlgAddScale : public QDialog {
  Q_OBJECT

 public:
  // `slot` is the clicked scale label area; `recording` whether the document
  // records live data; `repaint` redraws the view (and marks the document
  // modified).
  CDlgAddScale(CGraph& graph, int slot, bool recording, std::function<void()> repaint,
               QWidget* parent = nullptr);

  int Slot() const { return 2 * m_nPosition + m_nSide; }

 private:
  void BuildControls();
  void LoadSlot(int slot);
  void OnInitDialog();
  void FillUnitList();
  void FillLabel(bool initial);
  void ShowDataRange();
  void ShowFields();
  void WriteFields();
  void WriteField(QLineEdit* edit, double value);
  double Divisions() const;

  void OnScaleSwitch(int item);
  void OnDataType(int item);
  void OnUnit(int item);
  void OnColor(int item);
  void OnLabel(const QString& text);
  void OnUpper(const QString& text);
  void OnLower(const QString& text);
  void OnStep(const QString& text);
  void OnDivisions(const QString& text);
  void OnEditRange(QLineEdit* focus);
  void OnAuto();
  void OnShow();
  void OnGridSpin(int delta);

  CGraph& m_graph;
  std::function<void()> m_repaint;

  bool m_bAutoRange = false;
  double m_dDataMin = 0.0;
  double m_dDataMax = 1.0;
  double m_dLower = 0.0;
  double m_dUpper = 1.0;
  double m_dStep = 1.0;
  int m_nUnits = 0;
  bool m_bRecording = false;
  std::uint32_t m_nTraceCode = 0;
  int m_nSide = 0;
  int m_nPosition = 0;
  std::uint32_t m_crColor = 0;
  bool m_bUpdating = false;

  QLabel* m_stDataMin;
  QLabel* m_stDataMax;
  QLineEdit* m_editUpper;
  QLineEdit* m_editLower;
  QLineEdit* m_editStep;
  QLineEdit* m_editDivisions;
  QComboBox* m_cbUnits;
  korvane::CColorComboEx* m_cbColor;
  QComboBox* m_cbDataType;
  QLineEdit* m_editLabel;
  QComboBox* m_cbScale;
  QCheckBox* m_chkAuto;
  QCheckBox* m_chkShow;
  QPushButton* m_btnEditRange;
  QPushButton* m_btnEditStep;
  SpinArrows* m_pGridSpin;
};

}  // namespace krreport

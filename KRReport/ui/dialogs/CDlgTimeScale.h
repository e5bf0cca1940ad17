#pragma once
// The "Time" dialog: edits the graph's displayed time range while it is open
// (start and stop pickers, whole-division spins, the division size in a time
// unit, the elapsed display). Every change goes into the graph at once and
// the view is repainted; closing the dialog keeps what was done.

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTimeEdit;

namespace krreport {

class CGraph;
class SpinArrows;

class CDlgTimeScale : public QDialog {
  Q_OBJECT

 public:
  // `repaint` redraws the view that shows `graph`.
  CDlgTimeScale(CGraph& graph, std::function<void()> repaint, QWidget* parent = nullptr);

 private:
  void OnInitDialog();
  void BuildControls();
  void WriteStepText();
  void OnUnitChange(int index);
  void OnStepChange(const QString& text);
  void OnElapsed();
  void OnSpin(bool start, int delta);
  void OnNewInstant(bool start);

  CGraph& m_graph;
  std::function<void()> m_repaint;
  QTimeEdit* m_pStartTime;
  QDateEdit* m_pStartDate;
  QTimeEdit* m_pStopTime;
  QDateEdit* m_pStopDate;
  SpinArrows* m_pStartSpin;
  SpinArrows* m_pStopSpin;
  QLineEdit* m_pStep;
  QComboBox* m_pUnits;
  QCheckBox* m_chkElapsed;
  bool m_bNoUnitChange = false;
};

}  // namespace krreport

#pragma once
// "Preferences": the program's defaults for new graphs (traces, scaling,
// time scale, legend, file version), the default data source, the CSV date
// separator, the job summary and the default folders. The caller fills
// m_values, runs the dialog and, after OK, writes m_values back.

#include <QDialog>

#include "KRReport/settings/Preferences.h"
#include "shared/widgets/DialogRunner.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace krreport {

class CPropertiesDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CPropertiesDlg(QWidget* parent = nullptr);

  // Shows m_values, then runs the dialog through `run` (the folder browsers too).
  int DoModal(const korvane::DialogRunner& run);
  // Refuses interval counts outside 1 to 50 with the standard message and stays open.
  void accept() override;

  PreferenceValues m_values;

 private:
  QComboBox* TraceList(const char* id);
  QCheckBox* Box(const QString& text, const char* id);
  void BuildControls();
  void OnInitDialog();
  void ReadControls();
  bool ReadInterval(QLineEdit* edit, int& value);
  void EnableFolderEdits();
  void OnBrowse(QLineEdit* edit, const QString& title);

  korvane::DialogRunner m_run;
  QComboBox* m_pLeft;
  QComboBox* m_pLeft2;
  QComboBox* m_pRight;
  QComboBox* m_pRight2;
  QCheckBox* m_pLeftUnits;
  QCheckBox* m_pRightUnits;
  QCheckBox* m_pLegend;
  QCheckBox* m_pComma;
  QComboBox* m_pSource;
  QCheckBox* m_pJobSummary;
  QComboBox* m_pTimeScale;
  QComboBox* m_pRealTime;
  QComboBox* m_pFileVersion;
  QCheckBox* m_pLeftAuto;
  QCheckBox* m_pLeftContinuous;
  QCheckBox* m_pLeftMinMax;
  QCheckBox* m_pRightAuto;
  QCheckBox* m_pRightContinuous;
  QCheckBox* m_pRightMinMax;
  QLineEdit* m_pXIntervals;
  QLineEdit* m_pYIntervals;
  QCheckBox* m_pUseGraphFolder;
  QLineEdit* m_pGraphFolder;
  QCheckBox* m_pRememberRaw;
  QCheckBox* m_pSetRaw;
  QLineEdit* m_pRawFolder;
};

}  // namespace krreport

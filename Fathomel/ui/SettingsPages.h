#pragma once
// The pages of the "Fathomel Settings" sheet. Each page shows a copy of its
// settings data and writes it back only through TakeControls (the sheet's
// OK); a page whose fields do not give usable values refuses.

#include <QWidget>

#include "Fathomel/settings/AlarmsPageData.h"
#include "Fathomel/settings/EncoderPageData.h"
#include "Fathomel/settings/UnitsPageData.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace fathomel {

class OEncoderPage : public QWidget {
  Q_OBJECT

 public:
  OEncoderPage(const EncoderPageData& data, QWidget* parent = nullptr);
  // False (nothing written) for a field that is no number or a scale that is not usable.
  bool TakeControls(EncoderPageData& data) const;
  // The line size controls follow "S&traight line counter".
  void EnableLineSize();

 private:
  QLineEdit* AddNumber(const char* name, double value);

  QCheckBox* m_pReverse;
  QLineEdit* m_pPulses;
  QLineEdit* m_pMinimumDepth;
  QComboBox* m_pMinimumDepthUnit;
  QCheckBox* m_pStraightLine;
  QGroupBox* m_pLineGroup;
  QLineEdit* m_pLineSize;
  QComboBox* m_pLineSizeUnit;
  QLineEdit* m_pWheelRevs;
  QLineEdit* m_pWheelSize;
  QComboBox* m_pWheelSizeUnit;
  QLineEdit* m_pWearFactor;
  QButtonGroup* m_pWheelKind;
  QCheckBox* m_pShowSecondary;
  QCheckBox* m_pShowOdometer;
  QCheckBox* m_pAutoDetect;
  QComboBox* m_pLtuSpeed;
};

class OUnitsPage : public QWidget {
  Q_OBJECT

 public:
  OUnitsPage(const UnitsPageData& data, QWidget* parent = nullptr);
  bool TakeControls(UnitsPageData& data) const;

 private:
  QComboBox* m_pThicknessUnit;
  QComboBox* m_pOdometerUnit;
  QComboBox* m_pDepthUnit;
  QComboBox* m_pSpeedUnit;
  QLineEdit* m_pDepthDecimals;
  QLineEdit* m_pThicknessDecimals;
};

class OAlarmsPage : public QWidget {
  Q_OBJECT

 public:
  OAlarmsPage(const AlarmsPageData& data, QWidget* parent = nullptr);
  bool TakeControls(AlarmsPageData& data) const;

  // ">>": the typed depth into the list in order, unless it is there already.
  void OnAddDepth();
  // "<<": removes the selected entries.
  void OnRemoveDepths();
  // The list's entries into the newly chosen unit.
  void OnDepthUnitChange(int unit);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QCheckBox* m_pDepthOn;
  QCheckBox* m_pSpeedOn;
  QComboBox* m_pDepthUnit;
  QComboBox* m_pSpeedUnit;
  QLineEdit* m_pSpeedLimit;
  QListWidget* m_pList;
  QLineEdit* m_pNewDepth;
  QPushButton* m_pAdd;
  QPushButton* m_pRemove;
  int m_nShownUnit;
};

}  // namespace fathomel

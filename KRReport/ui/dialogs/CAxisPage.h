#pragma once
// One vertical axis of the "Graph Axis Properties" dialog: its range,
// division count, label and the two traces drawn against it (the side's
// outer and inner scale), each with data type, unit, line style and colour.
// The owner hands the values in before OnInitDialog and reads them back
// after UpdateData(true); the page changes nothing in the graph itself.

#include <QWidget>
#include <cstdint>
#include <string>

#include "KRReport/ui/dialogs/NumberField.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
#include <QStringList>

namespace korvane {
inline namespace widgets {
class CColorComboEx;
}
}  // namespace korvane

namespace krreport {

class CGraphPropertiesDlg;
class CStyleComboBox;

class CAxisPage : public QWidget {
  Q_OBJECT

 public:
  explicit CAxisPage(CGraphPropertiesDlg* owner, QWidget* parent = nullptr);

  void OnInitDialog();
  // Both trace lists from the data-type list of the graph's data kind.
  void FillTraceLists();
  // true: the controls into the members, false (the member untouched, the
  // framework's message shown) when a field holds no number; false: the
  // members into the controls.
  bool UpdateData(bool save);
  // A new first trace: its range from the data or the presets (also the
  // owner's "Reset").
  void OnFirstTrace();

  std::int32_t m_nTrace1 = 0;
  std::int32_t m_nTrace2 = 0;
  double m_dMin = 0.0;
  double m_dMax = 0.0;
  std::int32_t m_nUnits1 = 0;
  std::int32_t m_nUnits2 = 0;
  std::int32_t m_nStyle1 = -1;
  std::int32_t m_nStyle2 = -1;
  double m_dStep = 0.0;
  std::int32_t m_bAutoStep = 1;
  std::int32_t m_bFlag2 = 0;
  std::int32_t m_bFlag3 = 0;
  std::int32_t m_bAutoDivisions = 0;
  std::int32_t m_nDivisions = 10;
  std::u16string m_strLabel;
  std::int32_t m_bUnitsInLabel = 0;
  std::int32_t m_bShowLabel = 0;
  std::int32_t m_bFlag4Left = 0;
  std::int32_t m_bFlag4Right = 0;
  std::int32_t m_bInitDivisions = 0;
  std::int32_t m_bInitStep = 0;
  CGraphPropertiesDlg* m_pOwner;
  std::uint32_t m_crColor1 = 0;
  std::uint32_t m_crColor2 = 0;

 protected:
  // Enter and Escape typed in a field do not close the owner dialog.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  void Connect();
  int Axis() const;
  std::uint32_t TraceCode(int position) const;
  void FillUnitList(QComboBox* list, int position, std::int32_t& units);
  void ApplyEnabling();
  void ReadControls();
  void WriteValueFields();
  void OnSecondTrace();
  void OnUnitChange(int item);
  void OnDataLimit(bool maximum);
  void OnPreset(NumberField& field, const QStringList& choices);
  void OnRoundOff();
  void OnSaveDefault();
  void OnDivisionsEdited();
  void OnStepEdited();

  QPushButton* m_btnSaveDefault;
  QLineEdit* m_editLabel;
  QCheckBox* m_chkLabel;
  QLineEdit* m_editDivisions;
  QPushButton* m_btnDivisionsPreset;
  QPushButton* m_btnRoundOff;
  QLineEdit* m_editMax;
  QLineEdit* m_editMin;
  QPushButton* m_btnMinPreset;
  QPushButton* m_btnMaxPreset;
  QPushButton* m_btnStepPreset;
  QPushButton* m_btnDataMin;
  QPushButton* m_btnDataMax;
  QLineEdit* m_editStep;
  QCheckBox* m_chkAutoStep;
  QCheckBox* m_chkAutoDivisions;
  QCheckBox* m_chkUnitsInLabel;
  QComboBox* m_cbTrace1;
  QComboBox* m_cbUnits1;
  CStyleComboBox* m_cbStyle1;
  korvane::CColorComboEx* m_cbColor1;
  QComboBox* m_cbTrace2;
  QComboBox* m_cbUnits2;
  CStyleComboBox* m_cbStyle2;
  korvane::CColorComboEx* m_cbColor2;
  NumberField m_fieldMin;
  NumberField m_fieldMax;
  NumberField m_fieldStep;
  NumberField m_fieldDivisions;
};

// A minimum, maximum or division size as the page writes it: "%.4g" inside
// (-1, 1), "%.3f" inside (-1000, 1000), "%.2f" inside (-100000, 100000),
// else "%.1f".
std::string AxisValueText(double value);

}  // namespace krreport

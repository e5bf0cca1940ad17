#pragma once
// "Tool String": the two zero references of the tool string, each with its
// unit ("meter" or "feet"), started from the values the display file keeps.

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLineEdit;

namespace fathomel {

class OToolStringDlg : public QDialog {
  Q_OBJECT

 public:
  // Unit indices: 0 metres, 1 feet, -1 none chosen.
  OToolStringDlg(double top, std::int32_t topUnit, double bottom, std::int32_t bottomUnit,
                 QWidget* parent = nullptr);

  // The values in metres (× kMetresPerFoot for feet), as confirmed.
  double GetTopMetres() const;
  double GetBottomMetres() const;

  QLineEdit* TopEdit() const { return m_pTop; }
  QLineEdit* BottomEdit() const { return m_pBottom; }
  QComboBox* TopUnit() const { return m_pTopUnit; }
  QComboBox* BottomUnit() const { return m_pBottomUnit; }

  // Refuses a field that is not a number ("Please enter a number.").
  void accept() override;

 private:
  double m_dTop;
  double m_dBottom;
  QLineEdit* m_pTop;
  QComboBox* m_pTopUnit;
  QLineEdit* m_pBottom;
  QComboBox* m_pBottomUnit;
};

}  // namespace fathomel

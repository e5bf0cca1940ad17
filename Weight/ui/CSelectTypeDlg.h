#pragma once
// "Please select a Transducer type ": the kind of a new transducer and,
// for a load pin or a slickline sensor, its line size or diameter.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;

namespace heftor {

class CSelectTypeDlg : public QDialog {
  Q_OBJECT

 public:
  CSelectTypeDlg(const QStringList& lineSizes, const QStringList& diameters, QWidget* parent = nullptr);

  int m_nSizeIndex = -1;  // -1: no size applies
  int m_nType = -1;

  QListWidget* TypeList() const { return m_pTypeList; }
  QComboBox* SizeCombo() const { return m_pSizeCombo; }
  QLabel* SizeLabel() const { return m_pSizeLabel; }
  QLabel* Hint() const { return m_pHint; }

  void OnSelchangeTypeList();
  void OnDblclkTypeList();
  void accept() override;

 private:
  // The sizes the kind needs (line sizes or diameters); empty for none.
  const QStringList& SizesFor(int kind) const;
  static const char* SizeMessage(int kind);
  // Shows the size choice for `kind`; false when the kind has none.
  bool ShowSizes(int kind);

  QStringList m_arySizes;
  QStringList m_aryDiameters;
  QListWidget* m_pTypeList;
  QLabel* m_pSizeLabel;
  QComboBox* m_pSizeCombo;
  QLabel* m_pHint;
};

}  // namespace heftor

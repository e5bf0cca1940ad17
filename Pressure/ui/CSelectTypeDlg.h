#pragma once
// "Please select a Transducer type ": the kind of a new transducer, analog
// (0) or digital (1); -1 for none.

#include <QDialog>

class QListWidget;

namespace baromix {

class CSelectTypeDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CSelectTypeDlg(QWidget* parent = nullptr);

  int m_nType = -1;
  QListWidget* TypeList() const { return m_pTypeList; }

  // OK without a selection shows "Please select a transducer first" and stays open.
  void accept() override;

 private:
  QListWidget* m_pTypeList;
};

}  // namespace baromix

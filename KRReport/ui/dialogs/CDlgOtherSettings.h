#pragma once
// "Data Settings": the data source of a graph, or the program's default one,
// as a position in the data-source list (with "Unknown" last).

#include <QDialog>

#include "shared/widgets/DialogRunner.h"

class QComboBox;

namespace krreport {

class CDlgOtherSettings : public QDialog {
  Q_OBJECT

 public:
  explicit CDlgOtherSettings(QWidget* parent = nullptr);

  // Selects m_nIndex (none when outside the list), then runs the dialog through `run`.
  int DoModal(const korvane::DialogRunner& run);
  void accept() override;

  int m_nIndex = -1;

 private:
  QComboBox* m_pSource;
};

}  // namespace krreport

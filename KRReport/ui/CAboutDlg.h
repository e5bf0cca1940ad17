#pragma once
// The About box: the program's icon, its name and version, and OK.

#include <QDialog>

namespace krreport {

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace krreport

#pragma once
// "About Heftor": the program's name and version.

#include <QDialog>

namespace heftor {

class CAboutDlg : public QDialog {
 public:
  static constexpr const char* kText = "Weight Indicator\nVersion 1.4.8";

  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace heftor

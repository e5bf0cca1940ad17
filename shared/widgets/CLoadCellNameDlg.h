#pragma once
// The question asked when an imported transducer has the name of an
// existing one: "Append" (choice 1), "Overwrite" (choice 0) or Cancel.

#include <QDialog>
#include <QString>

namespace korvane {
inline namespace widgets {

class CLoadCellNameDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kAppend = 1;
  static constexpr int kOverwrite = 0;

  // `caption` is the program's name.
  CLoadCellNameDlg(const QString& name, QWidget* parent = nullptr, const QString& caption = "Heftor");

  static QString MessageFor(const QString& name);

  QString m_strName;
  int m_nChoice = kAppend;

  void OnAppend();
  void OnOverwrite();
};

}  // namespace widgets
}  // namespace korvane

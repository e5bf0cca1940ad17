#pragma once
// A small modal dialog exchanging one text: a prompt, one edit, OK and Cancel.
// The caller sets m_strText, runs the dialog and reads m_strText after OK.

#include <QDialog>
#include <QString>

#include "shared/widgets/DialogRunner.h"

class QLineEdit;

namespace krreport {

class SingleTextDialog : public QDialog {
  Q_OBJECT

 public:
  SingleTextDialog(const QString& caption, const QString& prompt, const char* editId, QWidget* parent);

  // Puts m_strText into the edit, then runs the dialog through `run`.
  int DoModal(const korvane::DialogRunner& run);

  QString m_strText;

  void accept() override;

 private:
  QLineEdit* m_pEdit;
};

}  // namespace krreport

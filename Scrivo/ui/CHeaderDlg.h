#pragma once
// "Header": the job's Number and Well (Client, Field and the depth panel's
// encoder values are kept but not shown). It reads the header file when it
// is made and writes it on OK.

#include <QDialog>
#include <array>

#include "Scrivo/recording/HeaderFile.h"

class QLineEdit;

namespace scrivo {

class CHeaderDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 144;

  explicit CHeaderDlg(QWidget* parent = nullptr);
  QLineEdit* NumberEdit() const { return m_edits[0]; }
  QLineEdit* WellEdit() const { return m_edits[3]; }

  HeaderFields m_fields;

 private:
  void accept() override;

  std::array<QLineEdit*, 7> m_edits{};
};

}  // namespace scrivo

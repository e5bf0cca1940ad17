#pragma once
// "Save Rate": the recording rate per second. OK with a text that is not a
// finite positive number says so and keeps the dialog open.

#include <QDialog>

class QLineEdit;

namespace scrivo {

class CSaveRate : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 130;
  static constexpr const char* kNotARate = "Please enter a rate above 0.";

  explicit CSaveRate(QWidget* parent = nullptr);
  int exec() override;
  QLineEdit* Edit() const { return m_edit; }

  double m_dRate = 1.0;

 private:
  void accept() override;

  QLineEdit* m_edit = nullptr;
};

}  // namespace scrivo

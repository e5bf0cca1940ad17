#pragma once
// "Time Sample": the averaging time of each counter channel in seconds. OK
// with a text that is not a number says so and keeps the dialog open.

#include <QDialog>
#include <array>

class QLineEdit;

namespace scrivo {

class CDigitalDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 133;
  static constexpr const char* kNotANumber = "Please enter a number.";
  static constexpr int kEditIds[4] = {1027, 1029, 1031, 1033};

  explicit CDigitalDlg(QWidget* parent = nullptr);
  int exec() override;
  QLineEdit* Edit(int channel) const { return m_edits[static_cast<std::size_t>(channel)]; }

  std::array<double, 4> m_time{0.05, 0.05, 0.05, 0.05};

 private:
  void accept() override;

  std::array<QLineEdit*, 4> m_edits{};
};

}  // namespace scrivo

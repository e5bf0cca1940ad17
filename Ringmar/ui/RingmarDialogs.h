#pragma once
// The meter's small dialogs: maximum gain, channel and the about box.

#include <QDialog>
#include <QSpinBox>

namespace ringmar {

// A dialog with one integer field (object name = the control id) and OK/Cancel.
class NumberDialog : public QDialog {
 public:
  NumberDialog(QWidget* parent, const QString& title, const QString& label, const QString& id, int low,
               int high, int value);
  int Value() const { return m_field->value(); }

 private:
  QSpinBox* m_field;
};

// "CCL Gain Settings": Maximum Gain 1 to 100.
std::unique_ptr<NumberDialog> MakeGainDialog(QWidget* parent, int maxGain);
// "Channel Selection": Channel 1 to 4.
std::unique_ptr<NumberDialog> MakeChannelDialog(QWidget* parent, int channel);
void ShowAboutBox(QWidget* parent);

}  // namespace ringmar

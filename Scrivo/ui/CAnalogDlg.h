#pragma once
// "Analog Range": the A/D range of each analog channel of the box. When it
// opens it invites the weight program and the collar-locator meter (empty
// WM_COPYDATA to the windows titled "Heftor" and "Ringmar"); a range
// request (command 0) that reaches the dialog sets that channel's range and
// disables its combo box. Malformed requests change nothing.

#include <QDialog>
#include <array>
#include <cstdint>

class QComboBox;

namespace platform {
inline namespace notices {
class NoticeReceiver;
}
}  // namespace platform

namespace scrivo {

class CAnalogDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 132;
  static constexpr int kFirstCombo = 1025;

  // Without a receiver the dialog neither invites nor hears requests.
  explicit CAnalogDlg(platform::NoticeReceiver* receiver, QWidget* parent = nullptr);

  int exec() override;
  // A WM_COPYDATA block sent to the dialog; always true.
  bool OnCopyData(const void* data, std::size_t length);
  QComboBox* Combo(int channel) const { return m_combos[static_cast<std::size_t>(channel)]; }

  std::array<std::uint32_t, 4> m_range{0, 0, 0, 0};

 private:
  void InviteRangeRequesters();
  void accept() override;

  platform::NoticeReceiver* m_receiver;
  std::uint32_t m_windowId = 0;
  std::array<QComboBox*, 4> m_combos{};
};

}  // namespace scrivo

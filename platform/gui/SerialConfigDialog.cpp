/*
 * Edits the raw bytes of a DCB record through five combo boxes. The constructor reads the rate,
 * data bits, parity, stop bits and flow flags at fixed offsets and preselects the matching
 * entries. Dcb() starts from the copy taken at construction and writes the selections back over
 * it, so the two must agree on offsets and on the order of the box entries. configureSerialPort
 * runs the dialog modally between those two steps.
 */
#include "platform/gui/SerialConfigDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>
#include <cstring>

namespace platform {
inline namespace gui {
namespace {

constexpr std::uint32_t kRates[] = {110,   300,   600,   1200,   2400,   4800,   9600,
                                    19200, 38400, 57600, 115200, 230400, 460800, 921600};
// Masks into the 32-bit flags word at offset 8. The DTR and RTS controls are two-bit fields, so
// their value is compared under the mask instead of being tested as a single bit.
constexpr std::uint32_t kFlagOutxCtsFlow = 1u << 2;
constexpr std::uint32_t kFlagOutxDsrFlow = 1u << 3;
constexpr std::uint32_t kFlagDtrControl = 3u << 4;
constexpr std::uint32_t kFlagOutX = 1u << 8;
constexpr std::uint32_t kFlagInX = 1u << 9;
constexpr std::uint32_t kFlagRtsControl = 3u << 12;
constexpr std::uint32_t kDtrEnable = 1u << 4;
constexpr std::uint32_t kRtsEnable = 1u << 12;
constexpr std::uint32_t kRtsHandshake = 2u << 12;
constexpr std::uint8_t kXon = 0x11;
constexpr std::uint8_t kXoff = 0x13;

// The values double as the entry indexes of the flow control box, so both must keep the same
// order.
enum Flow { kXonXoff = 0, kHardware = 1, kNone = 2 };

// Copies bytes instead of casting a pointer, so the offset needs no alignment for T.
template <typename T>
T fieldAt(const DcbRecord& dcb, std::size_t offset) {
  T value;
  std::memcpy(&value, dcb.data() + offset, sizeof value);
  return value;
}
template <typename T>
void setField(DcbRecord& dcb, std::size_t offset, T value) {
  std::memcpy(dcb.data() + offset, &value, sizeof value);
}

QComboBox* combo(const char* name, const QStringList& items, int current, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->addItems(items);
  box->setCurrentIndex(current);
  return box;
}

// Xon/Xoff wins when both kinds are set. For hardware flow either sign is enough, CTS output flow
// or RTS handshake.
int flowOf(std::uint32_t flags) {
  if ((flags & (kFlagOutX | kFlagInX)) != 0) return kXonXoff;
  if ((flags & kFlagOutxCtsFlow) != 0 || (flags & kFlagRtsControl) == kRtsHandshake) return kHardware;
  return kNone;
}

// Clears the bits of all modes first, so that none of the old mode survives a change. From flags
// 0x0001, Xon/Xoff gives 0x1311, hardware 0x2015 and none 0x1011.
std::uint32_t withFlow(std::uint32_t flags, int flow) {
  flags &= ~(kFlagOutxCtsFlow | kFlagOutxDsrFlow | kFlagOutX | kFlagInX | kFlagRtsControl | kFlagDtrControl);
  flags |= kDtrEnable;
  if (flow == kXonXoff) return flags | kFlagOutX | kFlagInX | kRtsEnable;
  if (flow == kHardware) return flags | kFlagOutxCtsFlow | kRtsHandshake;
  return flags | kRtsEnable;
}

}  // namespace

SerialConfigDialog::SerialConfigDialog(const std::string& portName, const DcbRecord& dcb, QWidget* parent)
    : QDialog(parent), dcb_(dcb) {
  setWindowTitle(QString::fromStdString(portName) + " Properties");
  QStringList rates;
  const auto baud = fieldAt<std::uint32_t>(dcb, 4);
  int currentRate = -1;
  for (std::uint32_t rate : kRates) {
    // The list's size before the append is the index this rate is about to get, 6 for 9600.
    if (rate == baud) currentRate = static_cast<int>(rates.size());
    rates << QString::number(rate);
  }
  if (currentRate < 0) {  // a rate of another dialog is kept as it is
    currentRate = static_cast<int>(rates.size());
    rates << QString::number(baud);
  }
  bitsPerSecond_ = combo("bitsPerSecond", rates, currentRate, this);
  // The entries begin at 5 bits, so a stored 8 selects index 3. A value with no entry leaves the
  // box without a selection.
  dataBits_ = combo("dataBits", {"5", "6", "7", "8"}, dcb[18] - 5, this);
  parity_ = combo("parity", {"None", "Odd", "Even", "Mark", "Space"}, dcb[19], this);
  stopBits_ = combo("stopBits", {"1", "1.5", "2"}, dcb[20], this);
  flowControl_ =
      combo("flowControl", {"Xon / Xoff", "Hardware", "None"}, flowOf(fieldAt<std::uint32_t>(dcb, 8)), this);

  auto* form = new QFormLayout;
  form->addRow("Bits per second:", bitsPerSecond_);
  form->addRow("Data bits:", dataBits_);
  form->addRow("Parity:", parity_);
  form->addRow("Stop bits:", stopBits_);
  form->addRow("Flow control:", flowControl_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

DcbRecord SerialConfigDialog::Dcb() const {
  DcbRecord dcb = dcb_;
  setField<std::uint32_t>(dcb, 4, bitsPerSecond_->currentText().toUInt());
  // An index of -1 means nothing is selected; the stored byte then stays as it was.
  if (dataBits_->currentIndex() >= 0) dcb[18] = static_cast<std::uint8_t>(dataBits_->currentIndex() + 5);
  if (parity_->currentIndex() >= 0) dcb[19] = static_cast<std::uint8_t>(parity_->currentIndex());
  if (stopBits_->currentIndex() >= 0) dcb[20] = static_cast<std::uint8_t>(stopBits_->currentIndex());
  const int flow = flowControl_->currentIndex();
  if (flow >= 0) {
    setField<std::uint32_t>(dcb, 8, withFlow(fieldAt<std::uint32_t>(dcb, 8), flow));
    // Equal characters, such as two zeros, could not tell stop from go, so the usual pair replaces
    // them. Characters that already differ are kept.
    if (flow == kXonXoff && dcb[21] == dcb[22]) {
      dcb[21] = kXon;
      dcb[22] = kXoff;
    }
  }
  return dcb;
}

bool configureSerialPort(QWidget* parent, const std::string& portName, DcbRecord& dcb) {
  SerialConfigDialog dialog(portName, dcb, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  dcb = dialog.Dcb();
  return true;
}

}  // namespace gui
}  // namespace platform

// The port settings dialog on a stored DCB: it shows the record's settings
// and changes only the fields it shows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <cstring>

#include "platform/gui/SerialConfigDialog.h"

namespace platform::test {
namespace {

// Only the named offsets are written; the rest stay zero, and the zeros at 19 and 20 are what the
// dialog shows as parity None and 1 stop bit.
DcbRecord StoredDcb() {
  DcbRecord dcb{};
  const std::uint32_t length = 28, baud = 9600, flags = 0x5013;
  std::memcpy(dcb.data(), &length, 4);
  std::memcpy(dcb.data() + 4, &baud, 4);
  std::memcpy(dcb.data() + 8, &flags, 4);
  dcb[18] = 8;
  dcb[24] = 0x1A;  // EofChar: no field of the dialog
  return dcb;
}

// Copies the four bytes out instead of casting the pointer, since a byte array promises no
// alignment for a 32-bit read.
std::uint32_t U32At(const DcbRecord& dcb, std::size_t offset) {
  std::uint32_t value;
  std::memcpy(&value, dcb.data() + offset, 4);
  return value;
}

TEST(SerialConfigDialog, ShowsTheStoredSettingsAndAcceptingUnchangedKeepsEveryByte) {
  SerialConfigDialog dialog("COM1", StoredDcb());
  EXPECT_EQ(dialog.windowTitle(), "COM1 Properties");
  EXPECT_EQ(dialog.bitsPerSecond_->currentText(), "9600");
  EXPECT_EQ(dialog.dataBits_->currentText(), "8");
  EXPECT_EQ(dialog.parity_->currentText(), "None");
  EXPECT_EQ(dialog.stopBits_->currentText(), "1");
  EXPECT_EQ(dialog.flowControl_->currentText(), "None");
  // Compares the whole record, so byte 24, which has no control in the dialog, must survive too.
  EXPECT_EQ(dialog.Dcb(), StoredDcb());
}

TEST(SerialConfigDialog, ChosenSettingsGoIntoTheirFieldsOnly) {
  SerialConfigDialog dialog("COM1", StoredDcb());
  dialog.bitsPerSecond_->setCurrentText("19200");
  dialog.dataBits_->setCurrentText("7");
  dialog.parity_->setCurrentText("Even");
  dialog.stopBits_->setCurrentText("2");
  dialog.flowControl_->setCurrentText("Hardware");
  DcbRecord dcb = dialog.Dcb();
  EXPECT_EQ(U32At(dcb, 4), 19200u);
  EXPECT_EQ(dcb[18], 7);
  EXPECT_EQ(dcb[19], 2);
  EXPECT_EQ(dcb[20], 2);
  // From 0x5013, bit 0x0004 is added and the two RTS bits go from 0x1000 to 0x2000, while 0x4000
  // and 0x0013 stay: 0x6017.
  EXPECT_EQ(U32At(dcb, 8), 0x6017u) << "CTS output flow and RTS handshake";
  EXPECT_EQ(dcb[24], 0x1A);

  // Same dialog, so the hardware choice must be undone as well: 0x0004 goes, RTS returns to
  // 0x1000, and 0x0300 turns on both XON/XOFF directions.
  dialog.flowControl_->setCurrentText("Xon / Xoff");
  dcb = dialog.Dcb();
  EXPECT_EQ(U32At(dcb, 8), 0x5313u);
  EXPECT_EQ(dcb[21], 0x11);
  EXPECT_EQ(dcb[22], 0x13);
  const std::optional<SerialLine> line = serialLineFromDcb(dcb);
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->xonOutput && line->xonInput);
}

TEST(SerialConfigDialog, ARateOfAnotherDialogIsKept) {
  DcbRecord stored = StoredDcb();
  // SerialPort::configure refuses 14400, yet the dialog must show it and hand it back unaltered.
  const std::uint32_t baud = 14400;
  std::memcpy(stored.data() + 4, &baud, 4);
  SerialConfigDialog dialog("COM3", stored);
  EXPECT_EQ(dialog.bitsPerSecond_->currentText(), "14400");
  EXPECT_EQ(dialog.Dcb(), stored);
}

}  // namespace
}  // namespace platform::test

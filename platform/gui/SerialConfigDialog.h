#pragma once
// In place of the system's port configuration dialog: the line settings of
// one port (bits per second, data bits, parity, stop bits, flow control)
// edited on a copy of its stored DCB. Only the fields the dialog shows change;
// every other byte of the record stays as it was.

#include <QDialog>
#include <string>

#include "platform/serial/DcbTermios.h"

class QComboBox;

namespace platform {
inline namespace gui {

class SerialConfigDialog : public QDialog {
 public:
  SerialConfigDialog(const std::string& portName, const DcbRecord& dcb, QWidget* parent = nullptr);

  // The record with the chosen settings.
  DcbRecord Dcb() const;

  QComboBox* bitsPerSecond_;
  QComboBox* dataBits_;
  QComboBox* parity_;
  QComboBox* stopBits_;
  QComboBox* flowControl_;

 private:
  DcbRecord dcb_;
};

// Runs the dialog; true, with `dcb` replaced, when the operator accepts it.
bool configureSerialPort(QWidget* parent, const std::string& portName, DcbRecord& dcb);

}  // namespace gui
}  // namespace platform

#pragma once
// "Serial Option": the serial output's settings on a copy the caller fills
// and, after OK, reads back: output on or off, the port and its line
// settings ("Advance"), the protocol, the Normal separator and date format,
// the Pason packet period, the items to send and their Pason codes. Controls
// carry their ids as object names. The ports listed are those present
// (platform::listSerialPorts); none is opened.

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Scrivo/settings/SettingsFile.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace scrivo {

class CSerialDataCtrl;

class CSerialOptionDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 139;
  static constexpr const char* kNoProtocolMessage = "Please select a protocol!";
  static constexpr const char* kBadIntegerMessage = "Please enter an integer.";
  static constexpr int kMinPacketPeriod = 2;

  // The port names present; the line settings dialog of "Advance" (true when accepted).
  struct Services {
    std::function<std::vector<std::string>()> listPorts;
    std::function<bool(QWidget* parent, const std::string& port, DcbBytes& dcb)> configurePort;
  };

  explicit CSerialOptionDlg(QWidget* parent = nullptr, Services services = {});

  // The copy of the serial settings, the data type whose items are listed,
  // and whether the item list is a selection (without one every row is ticked).
  std::uint32_t m_bSerialOutput = 0;
  std::string m_strSerialPort;
  DcbBytes m_dcbSerial = DefaultDcb();
  std::uint32_t m_nSerialSeparator = 0;
  std::uint32_t m_nSerialDateFormat = 0;
  std::vector<std::uint32_t> m_arySerialItems;
  int m_nSerialProtocol = -1;
  int m_nPacketPeriod = 5;
  std::array<std::uint32_t, kPasonItemCodes> m_aryPasonCodes{};
  int m_nDataType = 0;
  bool m_bHasSelection = false;

  // Fills the copy from / gives it back as the stored settings.
  void SetSettings(const SerialSettings& settings);
  SerialSettings Settings() const;

  int exec() override;
  // Lists the ports and items and shows the copy (exec runs it first).
  void OnInitDialog();
  void OnOK();
  void OnNormal();
  void OnPason();
  void OnAdvance();
  void UpdateProtocolControls();

  CSerialDataCtrl* DataCtrl() const { return m_pDataCtrl; }

 private:
  void BuildControls();
  void SelectStoredPort();
  void ReadPasonCodes();
  void ReadItems();
  bool ReadPacketPeriod();

  Services m_services;
  QCheckBox* m_pOutput;
  QComboBox* m_pPorts;
  QButtonGroup* m_pProtocols;
  QComboBox* m_pSeparators;
  QComboBox* m_pDateFormats;
  QLineEdit* m_pPeriod;
  std::array<QLabel*, 3> m_protocolLabels{};  // separator, date format, period
  CSerialDataCtrl* m_pDataCtrl;
};

}  // namespace scrivo

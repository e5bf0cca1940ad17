// "Serial Option" by control ids: its lists, the rows of each data type, the
// port selection, the protocol controls and Pason codes, and what OK takes
// back or refuses.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "Scrivo/channels/ChannelKind.h"
#include "Scrivo/ui/CSerialDataCtrl.h"
#include "Scrivo/ui/CSerialOptionDlg.h"
#include "platform/messagebox/Prompter.h"

namespace scrivo::test {
namespace {

// Looks the control up by object name, which is its id in decimal. A control that is missing or of
// another widget class records a failure and gives null.
template <typename Widget = QWidget>
Widget* Control(const QDialog& dialog, int id) {
  auto* widget = dialog.findChild<Widget*>(QString::number(id));
  EXPECT_NE(widget, nullptr) << "control " << id;
  return widget;
}

// The entries in the order shown, so a comparison checks sorting as well as content.
QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// Column 0 holds the item name; column 1 holds its Pason code.
QStringList RowNames(const CSerialDataCtrl* list) {
  QStringList names;
  for (int row = 0; row < list->rowCount(); ++row) names << list->item(row, 0)->text();
  return names;
}

// The row of a kind depends on the data type: kind 18 is row 3 in type 9 and absent in type 0.
// Tests therefore address rows by kind, and -1 means the kind is not listed.
int RowOf(const CSerialDataCtrl* list, std::uint32_t kind) {
  for (int row = 0; row < list->rowCount(); ++row)
    if (list->KindAt(row) == kind) return row;
  return -1;
}

// The dialog is driven without a modal loop: Open calls OnInitDialog itself, and clicks on the
// real controls do the rest. Port list, port configuration and message boxes are replaced by
// members that the tests set or read. dialog_ is declared last, so the members its services use
// are built before it and outlive it.
class SerialOptionDlg : public ::testing::Test {
 protected:
  CSerialOptionDlg::Services Services() {
    CSerialOptionDlg::Services services;
    services.listPorts = [this] { return ports_; };
    // Stands in for the port's configuration dialog. It notes which port was asked for, and on a
    // refusal returns before touching the bytes, as a cancel would. The speed is stored low byte
    // first, hence 0x00 before 0x4B.
    services.configurePort = [this](QWidget*, const std::string& port, DcbBytes& dcb) {
      advancedPort_ = port;
      if (!acceptAdvance_) return false;
      dcb[4] = 0x00;  // 19200 = 0x4B00
      dcb[5] = 0x4B;
      return true;
    };
    return services;
  }
  // The dialog as the main dialog opens it, on data type `dataType`.
  void Open(const SerialSettings& settings, int dataType) {
    // Settings, data type and selection flag must all be in place before OnInitDialog, which
    // builds the rows and ticks from them. The flag makes the stored items decide the ticks;
    // without it every row starts ticked.
    dialog_.SetSettings(settings);
    dialog_.m_nDataType = dataType;
    dialog_.m_bHasSelection = true;
    dialog_.OnInitDialog();
    // A refused OK emits no accepted signal, so accepted_ tells the two outcomes apart.
    QObject::connect(&dialog_, &QDialog::accepted, [this] { accepted_ = true; });
  }
  // Control 1 is the OK button.
  void ClickOk() { Control<QPushButton>(dialog_, 1)->click(); }

  std::vector<std::string> ports_{"COM2", "COM10", "/dev/ttyUSB0"};
  std::string advancedPort_;
  bool acceptAdvance_ = true;
  bool accepted_ = false;
  platform::ScopedRecordingPrompter prompter_;
  CSerialOptionDlg dialog_{nullptr, Services()};
};

TEST_F(SerialOptionDlg, ControlsCarryTheirIdsTextsAndLists) {
  Open(SerialSettings{}, 0);
  EXPECT_EQ(dialog_.windowTitle(), "Serial Option");
  EXPECT_EQ(dialog_.objectName(), "139");
  EXPECT_EQ(Control<QCheckBox>(dialog_, 1023)->text(), "Serial Output");
  EXPECT_EQ(Control<QPushButton>(dialog_, 1024)->text(), "Advance");
  EXPECT_EQ(Control<QRadioButton>(dialog_, 1058)->text(), "Normal");
  EXPECT_EQ(Control<QRadioButton>(dialog_, 1059)->text(), "Pason Protocol");
  EXPECT_EQ(Items(Control<QComboBox>(dialog_, 1022)), (QStringList{"Blank", "Comma", "Semicolon"}));
  EXPECT_EQ(Items(Control<QComboBox>(dialog_, 1057)),
            (QStringList{"yyyy-mm-dd", "yyyy/mm/dd", "mm/dd/yy", "mm/dd/yyyy", "dd/mm/yy"}));
  EXPECT_EQ(Control<QLabel>(dialog_, 1062)->text(), "Data Separator:");
  EXPECT_EQ(Control<QLabel>(dialog_, 1063)->text(), "Date Format:");
  EXPECT_EQ(Control<QLabel>(dialog_, 1064)->text(), "Packet Period (s):");
  auto* list = Control<CSerialDataCtrl>(dialog_, 1028);
  EXPECT_EQ(list->horizontalHeaderItem(0)->text(), "OutputData");
  EXPECT_EQ(list->horizontalHeaderItem(1)->text(), "DataID");
  EXPECT_EQ(list->columnWidth(0), 152);
  EXPECT_EQ(list->columnWidth(1), 60);
  // Only the code column can be edited; the names are fixed.
  EXPECT_FALSE(list->CanEditCell(0, 0));
  EXPECT_TRUE(list->CanEditCell(0, 1));
  // The stored defaults: output off, Normal, comma, first date format, period 5.
  EXPECT_FALSE(Control<QCheckBox>(dialog_, 1023)->isChecked());
  EXPECT_TRUE(Control<QRadioButton>(dialog_, 1058)->isChecked());
  EXPECT_EQ(Control<QComboBox>(dialog_, 1022)->currentIndex(), 1);
  EXPECT_EQ(Control<QComboBox>(dialog_, 1057)->currentIndex(), 0);
  EXPECT_EQ(Control<QLineEdit>(dialog_, 1061)->text(), "5");
}

// The row order matters because OK stores the ticked kinds in row order, and that becomes the
// order in which they are sent.
TEST_F(SerialOptionDlg, EachDataTypeListsItsRowsInSendingOrder) {
  const QStringList expected[] = {
      {"Date", "Time", "Depth", "Speed", "Tension", "Pressure", "Temperature"},
      {"Date", "Time", "Temperature", "Temperature2", "Temperature3", "Temperature4", "Pressure"},
      {"Date", "Time", "Depth", "Speed", "Tension", "Pressure", "Pressure2", "Temperature", "Temperature2",
       "Rate", "Volume"},
      {"Date", "Time", "Temperature", "Temperature2", "Pressure", "Pressure2"},
      {"Date", "Time", "Depth", "Speed", "Tension", "Pressure", "Pressure2", "Temperature"},
      {"Date", "Time", "Rate", "Rate2", "Volume", "Volume2", "Pressure", "Pressure2", "Temperature",
       "Temperature2"},
      {"Date", "Time", "Depth", "Speed", "Tension", "Pressure", "Filumet"},
      {"Date", "Time", "Temperature", "Temperature2", "Pressure", "Tach"},
      {"Date", "Time", "Pressure", "Pressure2", "Pressure3"},
      {"Date", "Time", "Tension", "Tension2"},
      {"Date", "Time", "Pressure", "Pressure2", "Temperature", "Temperature2", "Tach"},
  };
  // Type 11 is one past the last known type and must list the rows of type 0.
  for (int dataType = 0; dataType <= 11; ++dataType) {
    // A fresh dialog for each type, so no rows carry over from the one before.
    CSerialOptionDlg dialog(nullptr, Services());
    dialog.m_nDataType = dataType;
    dialog.OnInitDialog();
    const QStringList& rows = expected[dataType <= 10 ? dataType : 0];
    EXPECT_EQ(RowNames(dialog.DataCtrl()), rows) << "data type " << dataType;
    // Checks the kind stored behind each row against its visible name. The two could drift apart
    // unnoticed, and OK saves the kind, not the name.
    for (int row = 0; row < dialog.DataCtrl()->rowCount(); ++row)
      EXPECT_EQ(QString::fromStdString(ChannelKindName(static_cast<int>(dialog.DataCtrl()->KindAt(row)))),
                rows[row]);
  }
}

// The sort is by text, not by port number: "/" comes before "C", and COM10 before COM2 because "1"
// is less than "2". The stored "COM1" is a prefix of COM10, so that entry is selected although no
// COM1 exists.
TEST_F(SerialOptionDlg, PortsAreSortedAndTheStoredNameSelectsTheFirstEntryBeginningWithIt) {
  SerialSettings settings;  // "COM1", which is not present
  Open(settings, 0);
  auto* ports = Control<QComboBox>(dialog_, 1025);
  EXPECT_EQ(Items(ports), (QStringList{"/dev/ttyUSB0", "COM10", "COM2"}));
  EXPECT_EQ(ports->currentText(), "COM10");

  CSerialOptionDlg other(nullptr, Services());
  // The prefix match ignores case, and the choice is then shown as the port list spells it.
  settings.portName = "com2";
  other.SetSettings(settings);
  other.OnInitDialog();
  EXPECT_EQ(other.findChild<QComboBox*>("1025")->currentText(), "COM2");
}

TEST_F(SerialOptionDlg, StoredItemsAreTickedAndOkKeepsOnlyTheTickedRowsOfThisDataType) {
  SerialSettings settings;
  // Deliberately out of row order: the stored 18 before 1 has to come back as 1 before 18.
  settings.outputItems = {2, 3, 18, 1};  // Depth and Speed are no rows of data type 9
  Open(settings, 9);
  CSerialDataCtrl* list = dialog_.DataCtrl();
  EXPECT_FALSE(list->IsTicked(RowOf(list, 0)));
  EXPECT_TRUE(list->IsTicked(RowOf(list, 1)));
  EXPECT_FALSE(list->IsTicked(RowOf(list, 4)));
  EXPECT_TRUE(list->IsTicked(RowOf(list, 18)));
  // Tension is ticked by hand, so the result mixes stored and new ticks.
  list->SetTicked(RowOf(list, 4), true);
  ClickOk();
  EXPECT_TRUE(accepted_);
  EXPECT_EQ(dialog_.m_arySerialItems, (std::vector<std::uint32_t>{1, 4, 18}))
      << "row order, Depth and Speed dropped";

  // m_bHasSelection is left alone here, unlike in Open.
  CSerialOptionDlg everything(nullptr, Services());
  everything.m_nDataType = 8;
  everything.OnInitDialog();  // no selection given: every row ticked
  for (int row = 0; row < everything.DataCtrl()->rowCount(); ++row)
    EXPECT_TRUE(everything.DataCtrl()->IsTicked(row));
}

// The code column is only a view of m_aryPasonCodes: switching to Pason fills it, switching to
// Normal blanks it, and only OK in Pason mode writes it back.
TEST_F(SerialOptionDlg, PasonShowsTheStoredCodesAndOkStoresTheTypedOnes) {
  SerialSettings settings;
  settings.pasonCodes[4] = 108;
  settings.pasonCodes[5] = 121;
  Open(settings, 0);
  CSerialDataCtrl* list = dialog_.DataCtrl();
  auto* separators = Control<QComboBox>(dialog_, 1022);
  auto* period = Control<QLineEdit>(dialog_, 1061);
  EXPECT_TRUE(separators->isEnabled());
  EXPECT_FALSE(period->isEnabled());
  EXPECT_EQ(list->CodeText(RowOf(list, 4)), "");

  // One click must do three things: set the protocol, swap which controls are enabled (separator
  // and date format off, packet period on), and fill the code column. A kind without a stored code
  // shows 0, not a blank.
  Control<QRadioButton>(dialog_, 1059)->click();
  EXPECT_EQ(dialog_.m_nSerialProtocol, 1);
  EXPECT_FALSE(separators->isEnabled());
  EXPECT_FALSE(Control<QComboBox>(dialog_, 1057)->isEnabled());
  EXPECT_FALSE(Control<QLabel>(dialog_, 1062)->isEnabled());
  EXPECT_TRUE(period->isEnabled());
  EXPECT_TRUE(Control<QLabel>(dialog_, 1064)->isEnabled());
  EXPECT_EQ(list->CodeText(RowOf(list, 4)), "108");
  EXPECT_EQ(list->CodeText(RowOf(list, 0)), "0");

  // Back to Normal: the column empties and the stored codes stay.
  list->OnEndLabelEdit(RowOf(list, 4), 1, QString("999"));
  Control<QRadioButton>(dialog_, 1058)->click();
  EXPECT_EQ(list->CodeText(RowOf(list, 4)), "");
  Control<QRadioButton>(dialog_, 1059)->click();
  EXPECT_EQ(list->CodeText(RowOf(list, 4)), "108");

  list->OnEndLabelEdit(RowOf(list, 4), 1, QString("117"));
  list->OnEndLabelEdit(RowOf(list, 5), 1, QString("abc"));
  // Leading blanks are skipped and reading stops at the first character that is no digit, so this
  // gives -5.
  list->OnEndLabelEdit(RowOf(list, 7), 1, QString("  -5x"));
  list->OnEndLabelEdit(RowOf(list, 2), 1, std::nullopt);  // a cancelled edit changes nothing
  ClickOk();
  EXPECT_TRUE(accepted_);
  EXPECT_EQ(dialog_.m_aryPasonCodes[4], 117u);
  EXPECT_EQ(dialog_.m_aryPasonCodes[5], 0u) << "a text that is no number gives 0";
  // The codes are held unsigned, so -5 is stored wrapped around and the cast turns it back for the
  // comparison.
  EXPECT_EQ(static_cast<int>(dialog_.m_aryPasonCodes[7]), -5);
  EXPECT_EQ(dialog_.m_aryPasonCodes[2], 0u);
  EXPECT_EQ(dialog_.Settings().protocol, 1u);
}

// In Normal mode the code column is blank, so OK must not read it back: doing so would replace the
// stored 108 with 0.
TEST_F(SerialOptionDlg, NormalOkTakesTheListsAndKeepsTheCodes) {
  SerialSettings settings;
  settings.pasonCodes[4] = 108;
  Open(settings, 0);
  Control<QCheckBox>(dialog_, 1023)->setChecked(true);
  // Index 2 counts in the sorted list, /dev/ttyUSB0, COM10, COM2, and so means COM2.
  Control<QComboBox>(dialog_, 1025)->setCurrentIndex(2);
  Control<QComboBox>(dialog_, 1022)->setCurrentIndex(2);
  Control<QComboBox>(dialog_, 1057)->setCurrentIndex(4);
  ClickOk();
  ASSERT_TRUE(accepted_);
  // Settings() gathers the dialog's members into one value, so this also checks that each choice
  // reaches the field that is saved.
  const SerialSettings taken = dialog_.Settings();
  EXPECT_EQ(taken.outputOn, 1u);
  EXPECT_EQ(taken.portName, "COM2");
  EXPECT_EQ(taken.separator, 2u);
  EXPECT_EQ(taken.dateFormat, 4u);
  EXPECT_EQ(taken.protocol, 0u);
  EXPECT_EQ(taken.pasonCodes[4], 108u);
}

// Both refusals show a message and leave the dialog open with its contents, which is why one
// dialog serves for all the steps here.
TEST_F(SerialOptionDlg, OkRefusesNoProtocolAndAPeriodThatIsNoWholeNumber) {
  SerialSettings settings;
  Open(settings, 0);
  // Set directly, because clicking the radio buttons always leaves one of them chosen.
  dialog_.m_nSerialProtocol = -1;
  ClickOk();
  EXPECT_FALSE(accepted_);
  EXPECT_EQ(prompter_->texts(), (std::vector<std::string>{"Please select a protocol!"}));

  // Choosing Pason clears the first refusal and brings the period into play.
  Control<QRadioButton>(dialog_, 1059)->click();
  auto* period = Control<QLineEdit>(dialog_, 1061);
  period->setText("2.5");
  ClickOk();
  EXPECT_FALSE(accepted_);
  EXPECT_EQ(prompter_->texts().back(), "Please enter an integer.");

  struct Case {
    const char* text;
    int stored;
  };
  // Periods below 2 are raised to 2, so 1 and -4 both store 2 without a message. Surrounding
  // blanks and a leading plus are accepted as part of a whole number.
  for (const Case& c : {Case{"1", 2}, Case{"-4", 2}, Case{" 7 ", 7}, Case{"+30", 30}}) {
    // Still true from the previous round, so it has to be cleared for each case to prove its own
    // OK.
    accepted_ = false;
    period->setText(c.text);
    ClickOk();
    EXPECT_TRUE(accepted_) << c.text;
    EXPECT_EQ(dialog_.m_nPacketPeriod, c.stored) << c.text;
  }
}

TEST_F(SerialOptionDlg, AdvanceEditsTheLineSettingsOfTheSelectedPortUnlessCancelled) {
  SerialSettings settings;
  settings.portName = "COM2";
  Open(settings, 0);
  // The cancelled round comes first, while the line settings still equal DefaultDcb(), so any byte
  // changed by a cancel would show.
  acceptAdvance_ = false;
  Control<QPushButton>(dialog_, 1024)->click();
  EXPECT_EQ(advancedPort_, "COM2");
  EXPECT_EQ(dialog_.m_dcbSerial, DefaultDcb());
  acceptAdvance_ = true;
  Control<QPushButton>(dialog_, 1024)->click();
  EXPECT_EQ(dialog_.m_dcbSerial[4], 0x00);
  EXPECT_EQ(dialog_.m_dcbSerial[5], 0x4B);
  ClickOk();
  // The edited bytes must also reach Settings(), since that is what the caller takes from the
  // dialog.
  EXPECT_EQ(dialog_.Settings().dcb, dialog_.m_dcbSerial);
}

}  // namespace
}  // namespace scrivo::test

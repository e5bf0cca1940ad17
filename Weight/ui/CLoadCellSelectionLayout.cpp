// The transducer dialog's controls, each named by its control id, and their
// wiring to the handlers.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "Weight/ui/CLoadCellSelectionDlg.h"
#include "shared/calibration/LOADCELL_T.h"
#include "shared/widgets/CClassListBox.h"
#include "shared/widgets/ControlId.h"
#include "shared/widgets/DialogButtons.h"

namespace heftor {

namespace {

// The id passed here must also appear in the table of ConnectControls, which is how the button
// gets its handler.
QPushButton* Button(const QString& text, int id, QWidget* parent) {
  return korvane::CommandButton(text, id, parent);
}

}  // namespace

// The new edit belongs to the dialog at once but has no place in it until BuildControls puts it
// into a grid row.
QLineEdit* CLoadCellSelectionDlg::AddEdit(int id) {
  auto* edit = new QLineEdit(this);
  korvane::WithControlId(edit, id);
  return edit;
}

// Creates the widgets first and lays them out afterwards. It has to run before ConnectControls,
// which uses the member pointers and looks the buttons up by id. Qt's default tab order follows
// creation, so moving a line here can also move the keyboard focus order.
void CLoadCellSelectionDlg::BuildControls() {
  m_pList = new CClassListBox(this);
  m_pCurrent = korvane::WithControlId(new QLabel("Current Transducer is: ", this), 1170);
  // The view works on the list and the label, so both must exist by now.
  m_pView = std::make_unique<TransducerListView>(m_pList, m_pCurrent);
  m_pName = AddEdit(2132);
  // The limit holds for typing and for setText, which cuts a longer name.
  m_pName->setMaxLength(static_cast<int>(korvane::kLoadCellNameLength));
  m_pChannel = AddEdit(2142);
  m_pUnit = new QComboBox(this);
  m_pUnit->setObjectName("2140");
  // The entries get the indices 0 (lbf) to 4 (MN); inserting one in between shifts the index of
  // those after it.
  m_pUnit->addItems({"lbf", "N", "daN", "kN", "MN"});
  m_pZero = AddEdit(2134);
  m_pFull = AddEdit(2136);
  m_pFullTension = AddEdit(2138);
  m_pMiddleVoltage = AddEdit(2137);
  m_pMiddleTension = AddEdit(2139);
  m_pDamping = AddEdit(2144);
  // The up-down only steps the field; what is typed stays as typed.
  m_pSpin = new QScrollBar(Qt::Vertical, this);
  m_pSpin->setObjectName("2145");
  // The bar starts at 0, so this moves its value to 1. Nothing is connected yet, so the damping
  // field stays empty.
  m_pSpin->setRange(1, 100);
  m_pSpin->setInvertedControls(true);
  // A vertical scroll bar normally has its minimum at the top; this puts 100 at the top and 1 at
  // the bottom.
  m_pSpin->setInvertedAppearance(true);
  // One edit line high, so the bar fits in the damping row; m_pDamping must already exist.
  m_pSpin->setFixedHeight(m_pDamping->sizeHint().height());
  m_pDampingLabel = korvane::WithControlId(new QLabel("Damping:", this), 2143);
  m_pSheave = AddEdit(2147);
  m_pSheaveLabel = korvane::WithControlId(new QLabel("Sheave Angle:", this), 2146);
  m_pInline = new QCheckBox("Inline", this);
  m_pInline->setObjectName("1095");
  m_pLineEntry = new QComboBox(this);
  m_pLineEntry->setObjectName("1142");
  m_pLineEntryLabel = korvane::WithControlId(new QLabel("Line Size:", this), 1202);
  m_pFullTitle = korvane::WithControlId(new QLabel(" Full Scale ", this), 1221);
  m_pMiddleTitle = korvane::WithControlId(new QLabel("Middle Scale 500 ", this), 1220);
  m_pConversion = AddEdit(1233);
  m_pConversionLabel = korvane::WithControlId(new QLabel("Conversion Factor:", this), 1234);
  m_pLiveVoltage = AddEdit(1226);
  m_pLiveTension = AddEdit(1227);
  // Read-only stops typing, while setText from the program still works.
  m_pLiveVoltage->setReadOnly(true);
  m_pLiveTension->setReadOnly(true);
  m_pUserLabelFlag = new QCheckBox("User Label", this);
  m_pUserLabelFlag->setObjectName("1229");
  m_pUserLabel = AddEdit(1147);
  m_pUnitLabel = korvane::WithControlId(new QLabel("Unit:", this), 2141);
  m_pMiddleVoltageLabel = korvane::WithControlId(new QLabel("Voltage:", this), 2150);
  m_pMiddleTensionLabel = korvane::WithControlId(new QLabel("Tension:", this), 2151);

  auto* fields = new QGridLayout;
  int row = 0;
  // Puts label, field and optional extra into columns 0 to 2 and moves on to the next row. The
  // counter is shared by reference with the title lines below, which advance it themselves.
  auto addRow = [&](QWidget* label, QWidget* field, QWidget* extra = nullptr) {
    fields->addWidget(label, row, 0);
    fields->addWidget(field, row, 1);
    if (extra) fields->addWidget(extra, row, 2);
    ++row;
  };
  addRow(new QLabel("Name:", this), m_pName);
  addRow(new QLabel("Channel:", this), m_pChannel);
  addRow(m_pUnitLabel, m_pUnit);
  addRow(m_pDampingLabel, m_pDamping, m_pSpin);
  addRow(m_pSheaveLabel, m_pSheave, m_pInline);
  addRow(m_pLineEntryLabel, m_pLineEntry);
  addRow(m_pConversionLabel, m_pConversion);
  auto* zeroButton = Button("&Zero", 1125, this);
  addRow(new QLabel("Zero Scale:", this), m_pZero, zeroButton);
  // Eight rows, 0 to 7, are filled by now, so this title takes row 8 across three columns and the
  // voltage row follows at 9. Without the row++ the two would overlap.
  fields->addWidget(m_pFullTitle, row++, 0, 1, 3);
  auto* fullButton = Button("&Full Scale", 1126, this);
  addRow(new QLabel("Voltage:", this), m_pFull, fullButton);
  addRow(new QLabel("Tension:", this), m_pFullTension);
  fields->addWidget(m_pMiddleTitle, row++, 0, 1, 3);
  // Kept in a member, unlike the zero and full-scale buttons, which ConnectControls reaches by id
  // alone.
  m_pMiddleButton = Button("&Middle Scale", 1127, this);
  addRow(m_pMiddleVoltageLabel, m_pMiddleVoltage, m_pMiddleButton);
  addRow(m_pMiddleTensionLabel, m_pMiddleTension);
  m_pVerify = Button("&Verify", 1228, this);
  addRow(new QLabel("Live Voltage:", this), m_pLiveVoltage, m_pVerify);
  addRow(new QLabel("Live Tension:", this), m_pLiveTension);
  addRow(m_pUserLabelFlag, m_pUserLabel);

  auto* listColumn = new QVBoxLayout;
  listColumn->addWidget(m_pList);
  listColumn->addWidget(m_pCurrent);
  auto* listButtons = new QGridLayout;
  listButtons->addWidget(Button("&New", 1111, this), 0, 0);
  listButtons->addWidget(Button("&Copy", 1123, this), 0, 1);
  listButtons->addWidget(Button("&Delete", 1144, this), 0, 2);
  listButtons->addWidget(Button("&Import", 1113, this), 1, 0);
  listButtons->addWidget(Button("&Export", 1114, this), 1, 1);
  listButtons->addWidget(Button("Factory Default", 1184, this), 1, 2);
  listColumn->addLayout(listButtons);

  auto* bottom = new QHBoxLayout;
  m_pApply = Button("&Apply", 1162, this);
  bottom->addWidget(m_pApply);
  bottom->addWidget(Button("&Edit", 1163, this));
  bottom->addWidget(Button("MultiPoints", 1244, this));
  bottom->addStretch();
  bottom->addWidget(korvane::OkCancelButtons(this));

  // Equal stretch factors share extra width evenly between the list side and the fields.
  auto* columns = new QHBoxLayout;
  columns->addLayout(listColumn, 1);
  columns->addLayout(fields, 1);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(columns);
  outer->addLayout(bottom);
}

// Call it once, after BuildControls: a second call would connect the handlers again and run each
// of them twice per click.
void CLoadCellSelectionDlg::ConnectControls() {
  // Pairs control ids with handlers. They take no arguments, so Qt drops the checked flag that
  // clicked carries.
  const std::pair<int, void (CLoadCellSelectionDlg::*)()> buttons[] = {
      {1111, &CLoadCellSelectionDlg::OnNew},         {1113, &CLoadCellSelectionDlg::OnImport},
      {1114, &CLoadCellSelectionDlg::OnExport},      {1125, &CLoadCellSelectionDlg::OnZero},
      {1126, &CLoadCellSelectionDlg::OnFullScale},   {1123, &CLoadCellSelectionDlg::OnCopy},
      {1144, &CLoadCellSelectionDlg::OnDelete},      {1162, &CLoadCellSelectionDlg::OnApply},
      {1163, &CLoadCellSelectionDlg::OnEdit},        {1184, &CLoadCellSelectionDlg::OnFactoryDefault},
      {1127, &CLoadCellSelectionDlg::OnMiddleScale}, {1228, &CLoadCellSelectionDlg::OnVerify},
      {1244, &CLoadCellSelectionDlg::OnPointTable}};
  for (const auto& [id, handler] : buttons) {
    connect(korvane::FindControl<QPushButton>(*this, id), &QPushButton::clicked, this, handler);
  }
  // This signal also fires when code changes the current row, so OnSelchangeList runs for
  // selections made by the program unless signals are blocked.
  connect(m_pList, &QListWidget::currentRowChanged, this, &CLoadCellSelectionDlg::OnSelchangeList);
  // Unlike toggled, clicked stays silent when code calls setChecked, so the handler answers the
  // user only. The activated signal of the two combo boxes below works the same way.
  connect(m_pInline, &QCheckBox::clicked, this, &CLoadCellSelectionDlg::OnInlineToggle);
  connect(m_pLineEntry, &QComboBox::activated, this, &CLoadCellSelectionDlg::OnLineEntryChange);
  connect(m_pUnit, &QComboBox::activated, this, &CLoadCellSelectionDlg::OnFieldChange);
  // textChanged fires for setText as well as for typing, so filling these fields from code also
  // reaches OnFieldChange.
  for (QLineEdit* edit :
       {m_pZero, m_pFull, m_pFullTension, m_pSheave, m_pMiddleVoltage, m_pMiddleTension, m_pChannel}) {
    connect(edit, &QLineEdit::textChanged, this, &CLoadCellSelectionDlg::OnFieldChange);
  }
  // Stepping the bar overwrites the field with a whole number; the connection below then finds the
  // bar already at that value and changes nothing.
  connect(m_pSpin, &QScrollBar::valueChanged, this,
          [this](int value) { m_pDamping->setText(QString::number(value)); });
  // Lets the bar follow typed whole numbers from 1 to 100, so the next step starts from there.
  // Typing 4.5 fails toInt and 150 is out of range; both leave the bar where it was and the text
  // untouched.
  connect(m_pDamping, &QLineEdit::textChanged, this, [this](const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (ok && value >= m_pSpin->minimum() && value <= m_pSpin->maximum()) {
      // Without the blocker the bar would write its value back: typing 007 with the bar at 5 would
      // turn the text into 7 under the user's cursor.
      const QSignalBlocker quiet(m_pSpin);
      m_pSpin->setValue(value);
    }
  });
}

}  // namespace heftor

/*
 * Shows the preferences dialog and moves its settings between m_values and the controls. DoModal
 * keeps the runner, has OnInitDialog fill the controls from m_values, and then runs the dialog. On
 * OK, accept checks the two interval fields first and then lets ReadControls copy the controls
 * back; Cancel leaves m_values as it was. Many settings are stored as list positions, so the order
 * of the list items is part of the stored format.
 */
#include "KRReport/ui/dialogs/CPropertiesDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "KRReport/datatypes/TraceDataTypes.h"
#include "KRReport/settings/DataSource.h"
#include "KRReport/ui/dialogs/BrowseForFolder.h"
#include "KRReport/ui/dialogs/ControlIds.h"
#include "platform/messagebox/Prompter.h"
#include "shared/widgets/DialogButtons.h"

namespace krreport {
namespace {

// The file versions by list position: "New Format (Events)", "Original Format", "None".
int FileVersionAt(int position) { return position == 0 || position == 1 ? position : -1; }
// Undoes FileVersionAt: 0 and 1 stay, -1 becomes position 2. Any other number also shows as
// "None", so a stored 7 is saved as -1 after OK.
int PositionOfFileVersion(int version) { return version == 0 || version == 1 ? version : 2; }

// Returns the same combo box so that a list can be created and filled inside the constructor's
// initializer list.
QComboBox* Filled(QComboBox* combo, std::initializer_list<const char*> items) {
  // The item order matters, because the settings are read back from the position and not from the
  // text.
  for (const char* item : items) combo->addItem(QString::fromLatin1(item));
  return combo;
}

}  // namespace

// TraceList and Box are called while members are still being set up. That works because they use
// the dialog as parent, which is already constructed, and touch no member.
CPropertiesDlg::CPropertiesDlg(QWidget* parent)
    : QDialog(parent),
      m_run(korvane::ModalRunner()),
      m_pLeft(TraceList("1098")),
      m_pLeft2(TraceList("1100")),
      m_pRight(TraceList("1002")),
      m_pRight2(TraceList("1003")),
      m_pLeftUnits(Box(QStringLiteral("Include Units In Label"), "1096")),
      m_pRightUnits(Box(QStringLiteral("Include Units In Label"), "1099")),
      m_pLegend(Box(QStringLiteral("Show Legend"), "1210")),
      m_pComma(Box(QStringLiteral("Separate Date and Time by Comma"), "1241")),
      m_pSource(Named(new QComboBox(this), "1105")),
      m_pJobSummary(Box(QStringLiteral("Include Job Summary in the Report"), "1205")),
      m_pTimeScale(Named(Filled(new QComboBox(this), {"Real Time", "Elapsed Time"}), "1114")),
      m_pRealTime(Named(Filled(new QComboBox(this), {"Jan 31, 13:00", "Jan 31, 12:00 PM"}), "1247")),
      m_pFileVersion(
          Named(Filled(new QComboBox(this), {"New Format (Events)", "Original Format", "None"}), "1097")),
      m_pLeftAuto(Box(QStringLiteral("Auto Intervals"), "1090")),
      m_pLeftContinuous(Box(QStringLiteral("Continous Update In Logging Mode"), "1092")),
      m_pLeftMinMax(Box(QStringLiteral("Calculate Data's Min/Max"), "1094")),
      m_pRightAuto(Box(QStringLiteral("Auto Intervals"), "1091")),
      m_pRightContinuous(Box(QStringLiteral("Continuous Update In Logging Mode"), "1093")),
      m_pRightMinMax(Box(QStringLiteral("Calculate Data's Min/Max"), "1095")),
      m_pXIntervals(Named(new QLineEdit(this), "1088")),
      m_pYIntervals(Named(new QLineEdit(this), "1089")),
      m_pUseGraphFolder(Box(QStringLiteral("Set Graph Folder To:"), "1236")),
      m_pGraphFolder(Named(new QLineEdit(this), "1238")),
      m_pRememberRaw(Box(QStringLiteral("Remember Previous Korvane Raw Data Folder"), "1261")),
      m_pSetRaw(Box(QStringLiteral("Set Korvane Raw Data Folder To:"), "1237")),
      m_pRawFolder(Named(new QLineEdit(this), "1239")) {
  setWindowTitle(QStringLiteral("Preferences"));
  // The position in this list is what dataSource stores, so the names are added in the order they
  // come.
  for (const std::string& name : DataSourceNames(false)) m_pSource->addItem(QString::fromStdString(name));
  BuildControls();
}

// The list starts empty. Its entries depend on m_values.traceListKind, which OnInitDialog reads.
QComboBox* CPropertiesDlg::TraceList(const char* id) { return Named(new QComboBox(this), id); }

QCheckBox* CPropertiesDlg::Box(const QString& text, const char* id) {
  return Named(new QCheckBox(text, this), id);
}

// Arranges the controls the constructor made. Those placed in a group box become children of that
// group through its layout, so the group then owns them and disabling or hiding it would affect
// them too.
void CPropertiesDlg::BuildControls() {
  auto* traces = new QGroupBox(QStringLiteral("Traces"), this);
  auto* traceGrid = new QGridLayout(traces);
  traceGrid->addWidget(new QLabel(QStringLiteral("Data on Left Side"), traces), 0, 0);
  traceGrid->addWidget(m_pLeft, 1, 0);
  traceGrid->addWidget(m_pLeft2, 2, 0);
  traceGrid->addWidget(m_pLeftUnits, 3, 0);
  traceGrid->addWidget(new QLabel(QStringLiteral("Data on Right Side"), traces), 0, 1);
  traceGrid->addWidget(m_pRight, 1, 1);
  traceGrid->addWidget(m_pRight2, 2, 1);
  traceGrid->addWidget(m_pRightUnits, 3, 1);

  // Made without a parent; it gets one when it is added to the main layout at the end, and the
  // same holds for the scaling row.
  auto* general = new QGridLayout;
  general->addWidget(new QLabel(QStringLiteral("Data Source:"), this), 0, 0);
  general->addWidget(m_pSource, 0, 1);
  general->addWidget(new QLabel(QStringLiteral("Default Time Scale to :"), this), 1, 0);
  general->addWidget(m_pTimeScale, 1, 1);
  general->addWidget(new QLabel(QStringLiteral("Real Time Format :"), this), 2, 0);
  general->addWidget(m_pRealTime, 2, 1);
  general->addWidget(new QLabel(QStringLiteral("Choose File Version To Save:"), this), 3, 0);
  general->addWidget(m_pFileVersion, 3, 1);
  general->addWidget(m_pLegend, 4, 0);
  general->addWidget(m_pComma, 4, 1);
  general->addWidget(m_pJobSummary, 5, 0, 1, 2);

  auto* left = new QGroupBox(QStringLiteral("Left Side  (Y Scale)"), this);
  auto* leftBox = new QVBoxLayout(left);
  for (QCheckBox* box : {m_pLeftAuto, m_pLeftContinuous, m_pLeftMinMax}) leftBox->addWidget(box);
  auto* right = new QGroupBox(QStringLiteral("Right Side  (Y Scale)"), this);
  auto* rightBox = new QVBoxLayout(right);
  for (QCheckBox* box : {m_pRightAuto, m_pRightContinuous, m_pRightMinMax}) rightBox->addWidget(box);
  auto* limits = new QGroupBox(QStringLiteral("Limit # of Intervals to"), this);
  auto* limitGrid = new QGridLayout(limits);
  limitGrid->addWidget(new QLabel(QStringLiteral("X Axis:"), limits), 0, 0);
  limitGrid->addWidget(m_pXIntervals, 0, 1);
  limitGrid->addWidget(new QLabel(QStringLiteral("Y Axis:"), limits), 1, 0);
  limitGrid->addWidget(m_pYIntervals, 1, 1);
  auto* scaling = new QHBoxLayout;
  scaling->addWidget(left);
  scaling->addWidget(right);
  scaling->addWidget(limits);

  auto* folders = new QGroupBox(QStringLiteral("Default Folders in the Open / Save Dialog"), this);
  auto* folderGrid = new QGridLayout(folders);
  QPushButton* browseGraph = korvane::CommandButton(QStringLiteral("Browse"), 1207, folders);
  QPushButton* browseRaw = korvane::CommandButton(QStringLiteral("Browse"), 1240, folders);
  // This label is in no layout and is hidden at once; otherwise it would appear in the corner of
  // the group, over the other controls.
  auto* hidden = new QLabel(QStringLiteral("Remember Last Graph Location (Folder)"), folders);
  hidden->hide();
  folderGrid->addWidget(m_pUseGraphFolder, 0, 0);
  folderGrid->addWidget(m_pGraphFolder, 0, 1);
  folderGrid->addWidget(browseGraph, 0, 2);
  folderGrid->addWidget(m_pRememberRaw, 1, 0, 1, 3);
  folderGrid->addWidget(m_pSetRaw, 2, 0);
  folderGrid->addWidget(m_pRawFolder, 2, 1);
  folderGrid->addWidget(browseRaw, 2, 2);
  m_pGraphFolder->setMinimumWidth(240);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(traces);
  layout->addLayout(general);
  layout->addLayout(scaling);
  layout->addWidget(folders);
  layout->addWidget(korvane::OkCancelButtons(this));

  // User actions only. Changing the data source does not refill the trace lists.
  connect(m_pSetRaw, &QCheckBox::clicked, this, &CPropertiesDlg::EnableFolderEdits);
  // The signal clicked does not fire for setChecked, so OnInitDialog has to call EnableFolderEdits
  // itself after setting the boxes.
  connect(m_pUseGraphFolder, &QCheckBox::clicked, this, &CPropertiesDlg::EnableFolderEdits);
  // The lambda reads m_run through OnBrowse at the time of the click, so it uses the runner passed
  // to DoModal and not the one set in the constructor.
  connect(browseRaw, &QPushButton::clicked, this,
          [this] { OnBrowse(m_pRawFolder, QStringLiteral("Korvane Raw Data Folder Selection")); });
  connect(browseGraph, &QPushButton::clicked, this,
          [this] { OnBrowse(m_pGraphFolder, QStringLiteral("Graph Folder Selection")); });
}

// The caller fills m_values before this call and reads them after an accepted result. The return
// value is whatever the runner gives back.
int CPropertiesDlg::DoModal(const korvane::DialogRunner& run) {
  // Kept so that the folder choosers opened by OnBrowse run the same way as this dialog.
  m_run = run;
  OnInitDialog();
  return run(*this);
}

// The trace lists name the entries of the data source shown (the default
// data kind when the dialog opens).
void CPropertiesDlg::OnInitDialog() {
  const PreferenceValues& v = m_values;
  const CUserDataTypeCollect& list = TraceDataTypeLists().GetDataTypes(v.traceListKind);
  const std::pair<QComboBox*, int> traces[] = {
      {m_pLeft, v.leftTrace}, {m_pLeft2, v.leftTrace2}, {m_pRight, v.rightTrace}, {m_pRight2, v.rightTrace2}};
  for (const auto& [combo, position] : traces) {
    // Emptied first, so a second DoModal on the same object does not append the names again.
    combo->clear();
    for (int k = 0; k < list.GetCount(); ++k) {
      const CUserDataType* type = list.GetAt(k);
      // A null entry still gets an empty item. Skipping it would shift the later names away from
      // the positions the settings store.
      combo->addItem(type != nullptr ? QString::fromStdU16String(type->m_strName) : QString());
    }
    // A position past the end selects nothing: with 12 entries, 12 becomes -1. Unless the user
    // then picks a trace, ReadControls stores that -1.
    combo->setCurrentIndex(position < combo->count() ? position : -1);
  }
  // Pairs each box with its stored value. ReadControls has the matching table for the way back, so
  // a new check box needs a row in both.
  const std::pair<QCheckBox*, int> boxes[] = {
      {m_pLeftUnits, v.leftIncludeUnits},
      {m_pRightUnits, v.rightIncludeUnits},
      {m_pLegend, v.showLegend},
      {m_pComma, v.commaSeparation},
      {m_pJobSummary, v.includeJobSummary},
      {m_pLeftAuto, v.leftAutoIntervals},
      {m_pLeftContinuous, v.leftContinuousUpdate},
      {m_pLeftMinMax, v.leftMinMax},
      {m_pRightAuto, v.rightAutoIntervals},
      {m_pRightContinuous, v.rightContinuousUpdate},
      {m_pRightMinMax, v.rightMinMax},
      {m_pUseGraphFolder, v.useGraphFolder},
      {m_pRememberRaw, v.rememberRawFolder},
      {m_pSetRaw, v.setRawFolder},
  };
  // Any value other than 0 shows as checked; after OK it is stored as 1.
  for (const auto& [box, value] : boxes) box->setChecked(value != 0);
  m_pSource->setCurrentIndex(v.dataSource);
  // Anything but 1 selects the first item, here and for the real-time format, so an unexpected
  // stored value turns into 0 on OK.
  m_pTimeScale->setCurrentIndex(v.timeScale == 1 ? 1 : 0);
  m_pRealTime->setCurrentIndex(v.realTimeFormat == 1 ? 1 : 0);
  m_pFileVersion->setCurrentIndex(PositionOfFileVersion(v.fileVersion));
  // Shown as stored, even if outside the permitted range; the check comes when OK is pressed.
  m_pXIntervals->setText(QString::number(v.xIntervals));
  m_pYIntervals->setText(QString::number(v.yIntervals));
  m_pGraphFolder->setText(QString::fromStdU16String(v.graphFolder));
  m_pRawFolder->setText(QString::fromStdU16String(v.rawFolder));
  // Must follow the loop over the boxes, since it reads their checked state.
  EnableFolderEdits();
}

// Disabling a field keeps its text. ReadControls saves the folder along with the box's state, so
// an unticked folder is still there when the box is ticked again.
void CPropertiesDlg::EnableFolderEdits() {
  m_pRawFolder->setEnabled(m_pSetRaw->isChecked());
  m_pGraphFolder->setEnabled(m_pUseGraphFolder->isChecked());
}

// A cancelled browse leaves the field as it was.
void CPropertiesDlg::OnBrowse(QLineEdit* edit, const QString& title) {
  // The chooser is given the field's current text along with the dialog as parent.
  const std::optional<QString> chosen = BrowseForFolder(m_run, this, title, edit->text());
  if (!chosen) return;
  QString folder = *chosen;
  if (!folder.endsWith(QLatin1Char('\\'))) folder += QLatin1Char('\\');
  edit->setText(folder);
}

// A whole number from 1 to 50; otherwise the standard message, and the field takes the focus.
bool CPropertiesDlg::ReadInterval(QLineEdit* edit, int& value) {
  // toInt reports failure through this flag, since its result of 0 could also be a typed 0. Empty
  // text, 2.5 and numbers too large for an int all fail; spaces around a number are trimmed away.
  bool number = false;
  const int typed = edit->text().trimmed().toInt(&number);
  if (!number) {
    platform::messageBox("Please enter an integer.", platform::mb::OK | platform::mb::ICONEXCLAMATION);
  } else if (typed < kMinIntervals || typed > kMaxIntervals) {
    platform::messageBox("Please enter an integer between 1 and 50.",
                         platform::mb::OK | platform::mb::ICONEXCLAMATION);
  } else {
    // Written on success alone, so the caller's variable is untouched after a refusal.
    value = typed;
    return true;
  }
  // Both refusals arrive here. Selecting the text lets the next keystroke replace the bad entry.
  edit->setFocus();
  edit->selectAll();
  return false;
}

// Checks before storing: the dialog stays open and m_values stays unchanged if a field is refused.
void CPropertiesDlg::accept() {
  int x = 0, y = 0;
  // Both numbers go into locals first. The test stops at the first bad field, so the user gets one
  // message at a time, with X before Y.
  if (!ReadInterval(m_pXIntervals, x) || !ReadInterval(m_pYIntervals, y)) return;
  ReadControls();
  // Stored here because ReadControls leaves the intervals out; they need the check that has
  // already been made.
  m_values.xIntervals = x;
  m_values.yIntervals = y;
  QDialog::accept();
}

// The reverse of OnInitDialog, except that traceListKind and the two intervals are not touched. It
// does no checking and cannot refuse, so accept calls it after the checks have passed.
void CPropertiesDlg::ReadControls() {
  PreferenceValues& v = m_values;
  // A list with nothing selected gives -1, which OnInitDialog accepts and shows as no selection.
  v.leftTrace = m_pLeft->currentIndex();
  v.leftTrace2 = m_pLeft2->currentIndex();
  v.rightTrace = m_pRight->currentIndex();
  v.rightTrace2 = m_pRight2->currentIndex();
  // Holds addresses of the fields in m_values, so the loop below writes straight into the
  // settings.
  const std::pair<QCheckBox*, int*> boxes[] = {
      {m_pLeftUnits, &v.leftIncludeUnits},
      {m_pRightUnits, &v.rightIncludeUnits},
      {m_pLegend, &v.showLegend},
      {m_pComma, &v.commaSeparation},
      {m_pJobSummary, &v.includeJobSummary},
      {m_pLeftAuto, &v.leftAutoIntervals},
      {m_pLeftContinuous, &v.leftContinuousUpdate},
      {m_pLeftMinMax, &v.leftMinMax},
      {m_pRightAuto, &v.rightAutoIntervals},
      {m_pRightContinuous, &v.rightContinuousUpdate},
      {m_pRightMinMax, &v.rightMinMax},
      {m_pUseGraphFolder, &v.useGraphFolder},
      {m_pRememberRaw, &v.rememberRawFolder},
      {m_pSetRaw, &v.setRawFolder},
  };
  for (const auto& [box, value] : boxes) *value = box->isChecked() ? 1 : 0;
  v.dataSource = m_pSource->currentIndex();
  // The positions 0 and 1 are the stored values themselves for this list and the next; the file
  // version needs a translation because its third item stands for -1.
  v.timeScale = m_pTimeScale->currentIndex();
  v.realTimeFormat = m_pRealTime->currentIndex();
  v.fileVersion = FileVersionAt(m_pFileVersion->currentIndex());
  // The text is taken as it stands in the field. The closing backslash is added by OnBrowse, not
  // here.
  v.graphFolder = m_pGraphFolder->text().toStdU16String();
  v.rawFolder = m_pRawFolder->text().toStdU16String();
}

}  // namespace krreport

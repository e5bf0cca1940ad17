/*
 * Moves text between the public members, the controls and the entry list that the caller passes
 * in. SetDetails and SetDate fill the members, the first showEvent copies them into the controls,
 * accept copies the controls back, and GetDetails then hands the entries out. Until accept runs,
 * typed text lives in the controls alone. Two entries have hidden controls and still make the
 * whole round trip.
 */
#include "KRReport/ui/dialogs/CDlgCompanyComments.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "KRReport/comments/JobDateText.h"
#include "KRReport/ui/dialogs/LayoutTabOrder.h"
#include "KRReport/ui/dialogs/MultiLineText.h"
#include "shared/widgets/ControlId.h"
#include "shared/widgets/DialogButtons.h"

namespace krreport {

namespace {
struct EntryControl {
  int id;
  const char* label;  // null: a hidden control
};
// One row for each Entry value in the same order, since the position here is also the index into
// m_edits and m_strEntries.
constexpr std::array<EntryControl, CDlgCompanyComments::kEntryCount> kEntryControls{{
    {1086, "Company:"},
    {1085, "Lease:"},
    {1084, "Date:"},
    {1083, "Calibrated On:"},
    {1082, "Recorded By:"},
    {1081, "Witnessed By:"},
    {1283, "Ticket #:"},
    {1280, nullptr},
    {1282, nullptr},
}};
}  // namespace

CDlgCompanyComments::CDlgCompanyComments(QWidget* parent)
    : QDialog(parent), m_pTitle(new QPlainTextEdit(this)), m_pRemarks(new QPlainTextEdit(this)) {
  setWindowTitle(tr("Graph Comments"));
  m_pTitle->setObjectName(QStringLiteral("1079"));
  m_pRemarks->setObjectName(QStringLiteral("1080"));
  for (QPlainTextEdit* edit : {m_pTitle, m_pRemarks}) {
    edit->setTabChangesFocus(true);
    edit->setFixedHeight(3 * edit->fontMetrics().lineSpacing() + 12);
  }
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(tr("Chart's Title:"), this), 0, 0, Qt::AlignTop);
  grid->addWidget(m_pTitle, 0, 1, 1, 2);
  int row = 1;
  for (int i = 0; i < kEntryCount; ++i) {
    m_edits[i] = new QLineEdit(this);
    korvane::WithControlId(m_edits[i], kEntryControls[i].id);
    if (kEntryControls[i].label == nullptr) {
      // Stays out of the grid and takes no row, but exists so that UpdateData can carry its entry
      // through unchanged.
      m_edits[i]->hide();
      continue;
    }
    grid->addWidget(new QLabel(tr(kEntryControls[i].label), this), row, 0);
    grid->addWidget(m_edits[i], row++, 1, 1, 2);
  }
  // The calibration information has a label of its own, hidden like its field.
  auto* calInfoLabel = new QLabel(tr("Calibration Info:"), this);
  calInfoLabel->hide();
  grid->addWidget(new QLabel(tr("Remarks:"), this), row, 0, Qt::AlignTop);
  grid->addWidget(m_pRemarks, row++, 1, 1, 2);
  QPushButton* clear = korvane::CommandButton(tr("Clear"), 1087, this);
  connect(clear, &QPushButton::clicked, this, &CDlgCompanyComments::OnClear);
  grid->addWidget(clear, row, 0);
  grid->addWidget(korvane::OkCancelButtons(this), row, 1, 1, 2);
  grid->setColumnMinimumWidth(1, 300);
  korvane::KeepSpaceFromButtons(this);
  TabOrderFromLayout(this);
}

void CDlgCompanyComments::SetDetails(const std::vector<std::u16string>& entries) {
  for (int i = 0; i < kEntryCount && i < static_cast<int>(entries.size()); ++i)
    m_strEntries[i] = QString::fromStdU16String(entries[i]);
  // Before the first show the members are enough. Afterwards all controls are rewritten from the
  // members, title and remarks included.
  if (m_bShown) UpdateData(false);
}

void CDlgCompanyComments::GetDetails(std::vector<std::u16string>& entries) const {
  // A longer list keeps what follows the ninth entry.
  if (entries.size() < kEntryCount) entries.resize(kEntryCount);
  for (int i = 0; i < kEntryCount; ++i) entries[i] = m_strEntries[i].toStdU16String();
}

void CDlgCompanyComments::SetDate(FileTime64 time) {
  m_strEntries[kDate] = QString::fromStdU16String(JobDateText(time));
  // Only the date field is written, so text typed elsewhere stays.
  if (m_bShown) m_edits[kDate]->setText(m_strEntries[kDate]);
}

void CDlgCompanyComments::showEvent(QShowEvent* event) {
  // Only the first show fills the controls; filling them again on a later one would overwrite
  // typed text.
  if (!m_bShown) {
    m_bShown = true;
    UpdateData(false);
  }
  QDialog::showEvent(event);
}

void CDlgCompanyComments::UpdateData(bool save) {
  if (save) {
    m_strTitle = StoredLines(m_pTitle);
    m_strRemarks = StoredLines(m_pRemarks);
    for (int i = 0; i < kEntryCount; ++i) m_strEntries[i] = m_edits[i]->text();
    return;
  }
  ShowLines(m_pTitle, m_strTitle);
  ShowLines(m_pRemarks, m_strRemarks);
  for (int i = 0; i < kEntryCount; ++i) m_edits[i]->setText(m_strEntries[i]);
}

void CDlgCompanyComments::accept() {
  // Read before closing, as GetDetails takes its text from the members. Closing through reject
  // skips this step.
  UpdateData(true);
  QDialog::accept();
}

// Empties what belongs to one job; date, calibration and recorder stay.
void CDlgCompanyComments::OnClear() {
  m_strTitle.clear();
  m_strRemarks.clear();
  // kSerial has a hidden field and is emptied too, while kCalInfo, also hidden, stays.
  for (Entry entry : {kCompany, kLease, kWitnessedBy, kTicket, kSerial}) m_strEntries[entry].clear();
  UpdateData(false);
}

}  // namespace krreport

/*
 * Edits the document's event list in place, with m_nEventIndex as the link between the controls
 * and the list. DoModal picks or creates an event and shows it; afterwards each handler changes
 * the list first, brings the index up to date and then calls Changed to mark the document and
 * repaint its views. Shown turns the index into an event and gives null when it fits none, in
 * which case typing a text or setting a time creates a new event. There is no working copy, so
 * leaving the dialog undoes nothing.
 */
#include "KRReport/ui/dialogs/CDlgTimeEvent.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/ui/dialogs/ControlIds.h"
#include "KRReport/ui/dialogs/InstantPickers.h"
#include "KRReport/ui/dialogs/MultiLineText.h"
#include "KRReport/ui/dialogs/SpinArrows.h"
#include "shared/widgets/DialogButtons.h"

namespace krreport {

CDlgTimeEvent::CDlgTimeEvent(QWidget* parent)
    : QDialog(parent),
      m_pTime(Named(new QTimeEdit(this), "1015")),
      m_pDate(Named(new QDateEdit(this), "1019")),
      m_pSpin(Named(new SpinArrows(Qt::Horizontal, this), "1270")),
      m_pText(Named(new QPlainTextEdit(this), "1028")) {
  setWindowTitle(QStringLiteral("Event"));
  BuildControls();
}

void CDlgTimeEvent::BuildControls() {
  auto* grid = new QGridLayout(this);
  grid->addWidget(m_pTime, 0, 0);
  grid->addWidget(m_pDate, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("prev"), this), 0, 2);
  grid->addWidget(m_pSpin, 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("next"), this), 0, 4);
  grid->addWidget(m_pText, 1, 0, 1, 5);
  m_pText->setMinimumSize(320, 90);
  QPushButton* remove = korvane::CommandButton(QStringLiteral("Delete"), 1111, this);
  QPushButton* exportEvents = korvane::CommandButton(QStringLiteral("Export Events"), 32850, this);
  QPushButton* close = korvane::CommandButton(QStringLiteral("Close"), 1, this);
  QPushButton* newEvent = korvane::CommandButton(QStringLiteral("New"), 1110, this);
  QPushButton* cancel = korvane::CommandButton(QStringLiteral("Cancel"), 2, this);
  // Both buttons are connected below but belong to no layout. Left visible, they would appear in
  // the dialog's corner on top of the other controls.
  newEvent->hide();
  cancel->hide();
  close->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(remove);
  buttons->addWidget(exportEvents);
  buttons->addStretch();
  buttons->addWidget(close);
  grid->addLayout(buttons, 2, 0, 1, 5);

  // User actions only: the dialog's own writes never run these.
  connect(m_pText, &QPlainTextEdit::textChanged, this, &CDlgTimeEvent::OnTextChange);
  connect(m_pTime, &QDateTimeEdit::dateTimeChanged, this, &CDlgTimeEvent::OnTimeChange);
  connect(m_pDate, &QDateTimeEdit::dateTimeChanged, this, &CDlgTimeEvent::OnDateChange);
  connect(m_pSpin, &SpinArrows::Spun, this, &CDlgTimeEvent::OnSpin);
  connect(remove, &QPushButton::clicked, this, &CDlgTimeEvent::OnDelete);
  connect(newEvent, &QPushButton::clicked, this, &CDlgTimeEvent::OnNew);
  connect(exportEvents, &QPushButton::clicked, this, &CDlgTimeEvent::OnExportEvents);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CDlgTimeEvent::DoModal(const korvane::DialogRunner& run) {
  OnInitDialog();
  return run(*this);
}

// Without a document only the pickers are set up and the dialog opens with nothing to edit. An
// index outside the list creates an event with empty texts at m_ftTime, which marks the document
// modified before the user has done anything.
void CDlgTimeEvent::OnInitDialog() {
  SetUpPickers(m_pTime, QStringLiteral("HH:mm:ss"), m_pDate, QStringLiteral("yy-MM-dd"));
  CGraphCommentsCollect* events = Events();
  if (events == nullptr) return;
  if (m_nEventIndex < 0 || m_nEventIndex >= events->GetCount()) {
    // InsertSorted returns the place the event got in time order, and that becomes the current
    // index.
    m_nEventIndex = events->InsertSorted(m_ftTime, 0, std::u16string(), std::u16string());
    Changed();
  }
  if (events->GetCount() == 0) return;
  if (m_nEventIndex < 0) m_nEventIndex = 0;
  ShowEvent();
}

// Points at the document's own list, so edits through it take effect at once. Callers must allow
// for null when no document is set.
CGraphCommentsCollect* CDlgTimeEvent::Events() const { return m_pDoc ? &m_pDoc->m_events : nullptr; }

// The event of the index; null when there is none (or its slot is empty).
CGraphComment* CDlgTimeEvent::Shown() const {
  CGraphCommentsCollect* events = Events();
  if (events == nullptr || m_nEventIndex < 0 || m_nEventIndex >= events->GetCount()) return nullptr;
  return events->GetAt(m_nEventIndex);
}

void CDlgTimeEvent::ShowEvent() {
  const CGraphComment* event = Shown();
  // With no event to show, the controls keep what they hold.
  if (event == nullptr) return;
  ShowTime(static_cast<FileTime64>(event->m_timeStart));
  m_strText = QString::fromStdU16String(event->m_strText);
  // QPlainTextEdit reports textChanged for text set by code too. Unblocked, showing an event would
  // run OnTextChange and mark the document modified.
  const QSignalBlocker block(m_pText);
  ShowLines(m_pText, m_strText);
}

void CDlgTimeEvent::ShowTime(FileTime64 utc) { ShowInstant(m_pTime, m_pDate, utc); }

std::optional<FileTime64> CDlgTimeEvent::ReadPickers() const { return ReadInstant(m_pTime, m_pDate); }

// The document is modified and its views show the change.
void CDlgTimeEvent::Changed() {
  if (m_pDoc == nullptr) return;
  m_pDoc->SetModifiedFlag(true);
  for (ReportDocView* view : m_pDoc->Views()) view->Invalidate();
}

// Writes the text into the shown event on each edit. When there is none, as after the last event
// was deleted, the typed text starts a new one at m_ftTime and the pickers are set to that time.
void CDlgTimeEvent::OnTextChange() {
  CGraphCommentsCollect* events = Events();
  if (events == nullptr) return;
  m_strText = StoredLines(m_pText);
  if (CGraphComment* event = Shown()) {
    event->m_strText = m_strText.toStdU16String();
  } else {
    // The text stays as typed (rewriting it would move the caret).
    m_nEventIndex = events->InsertSorted(m_ftTime, 0, std::u16string(), m_strText.toStdU16String());
    ShowTime(m_ftTime);
  }
  Changed();
}

void CDlgTimeEvent::OnTimeChange() {
  CGraphCommentsCollect* events = Events();
  const auto t = ReadPickers();
  // Pickers that yield no instant leave the list untouched.
  if (events == nullptr || !t) return;
  if (Shown() != nullptr) {
    // The move can change the event's position, so the returned index must be kept. With events at
    // 10:00, 11:00 and 12:00, setting the first to 11:30 turns index 0 into 1; the old index would
    // then name the 11:00 event.
    m_nEventIndex = events->MoveToTime(m_nEventIndex, static_cast<std::int64_t>(*t));
  } else {
    m_nEventIndex =
        events->InsertSorted(static_cast<std::int64_t>(*t), 0, std::u16string(), std::u16string());
  }
  Changed();
}

// A new date moves the event to its place in time order, as a new time of day
// does: the list stays sorted, so "prev" and "next" walk the events in time.
void CDlgTimeEvent::OnDateChange() { OnTimeChange(); }

void CDlgTimeEvent::OnSpin(int delta) {
  CGraphCommentsCollect* events = Events();
  if (events == nullptr) return;
  // An empty list has nothing to step through, so the arrows create an event from the text now in
  // the edit.
  if (events->GetCount() == 0) {
    m_strText = StoredLines(m_pText);
    m_nEventIndex = events->InsertSorted(m_ftTime, 0, std::u16string(), m_strText.toStdU16String());
    Changed();
  } else {
    // A positive delta goes back in time and a negative one forward, stopping at both ends: with 3
    // events, index 2 and delta -1 give 3, which is held at 2.
    m_nEventIndex = std::clamp(m_nEventIndex - delta, 0, events->GetCount() - 1);
  }
  ShowEvent();
}

void CDlgTimeEvent::OnDelete() {
  CGraphCommentsCollect* events = Events();
  // Also covers a missing document, since Shown is null whenever Events is; `events` can be used
  // below without a check of its own.
  if (Shown() == nullptr) return;
  events->RemoveAt(m_nEventIndex);
  Changed();
  // The next event slides into the freed index. After deleting the last of 3 the index goes from 2
  // to 1; after deleting the sole event it becomes -1, so Shown gives null from then on.
  if (m_nEventIndex >= events->GetCount()) m_nEventIndex = events->GetCount() - 1;
  if (events->GetCount() == 0) {
    m_strText.clear();
    // Blocked, because clearing the edit would otherwise run OnTextChange, which would insert a
    // new empty event right after the deletion.
    const QSignalBlocker block(m_pText);
    m_pText->clear();
  } else {
    ShowEvent();
  }
}

void CDlgTimeEvent::OnNew() {
  CGraphCommentsCollect* events = Events();
  if (events == nullptr) return;
  events->Add(std::u16string(), std::u16string());
  // Takes the added event to be the last in the list, since Add is not asked for a position here.
  m_nEventIndex = events->GetCount() - 1;
  Changed();
  ShowEvent();
}

void CDlgTimeEvent::OnExportEvents() {
  if (m_pDoc != nullptr) m_pDoc->ExportEventsCsv();
}

}  // namespace krreport

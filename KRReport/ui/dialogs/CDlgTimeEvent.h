#pragma once
// "Event": the document's events, one at a time: its time (time and date
// pickers, local time), its text, "prev"/"next" through the events in time
// order, "Delete" and "Export Events". Every change goes into the document's
// event list at once (and marks it modified); closing keeps what was done.

#include <QDialog>
#include <QString>
#include <optional>

#include "KRReport/data/ValueKind.h"
#include "shared/widgets/DialogRunner.h"

class QDateEdit;
class QPlainTextEdit;
class QTimeEdit;

namespace krreport {

class CGraphComment;
class CGraphCommentsCollect;
class CKRReportDoc;
class SpinArrows;

class CDlgTimeEvent : public QDialog {
  Q_OBJECT

 public:
  explicit CDlgTimeEvent(QWidget* parent = nullptr);

  // Shows the event of m_nEventIndex (a new one at m_ftTime when there is
  // none), then runs the dialog through `run`.
  int DoModal(const korvane::DialogRunner& run);

  QString m_strText;
  CKRReportDoc* m_pDoc = nullptr;
  int m_nEventIndex = -1;
  FileTime64 m_ftTime = 0;

 private:
  void BuildControls();
  void OnInitDialog();
  CGraphCommentsCollect* Events() const;
  CGraphComment* Shown() const;
  // The instant in both pickers (local time), and read back from them.
  void ShowTime(FileTime64 utc);
  std::optional<FileTime64> ReadPickers() const;
  void ShowEvent();
  void Changed();
  void OnTextChange();
  void OnTimeChange();
  void OnDateChange();
  void OnSpin(int delta);
  void OnDelete();
  void OnNew();
  void OnExportEvents();

  QTimeEdit* m_pTime;
  QDateEdit* m_pDate;
  SpinArrows* m_pSpin;
  QPlainTextEdit* m_pText;
};

}  // namespace krreport

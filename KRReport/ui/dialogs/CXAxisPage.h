#pragma once
// The time axis of the "Graph Axis Properties" dialog: clock time or elapsed
// time, the first and last instant shown (four pickers), the elapsed start
// and stop in a display unit, the interval count and size. The owner hands
// the values in before OnInitDialog and reads them back after
// UpdateData(true); the page keeps the owner's displayed range equal to its
// own.
//
// Fields written with two decimals keep the exact value behind the text, so
// a value carried from one field into another is not rounded on the way.

#include <QWidget>
#include <cstdint>
#include <optional>

#include "KRReport/data/ValueKind.h"
#include "KRReport/ui/dialogs/NumberField.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace krreport {

class CGraphPropertiesDlg;

// A time and a date picker showing one instant. Read back unedited they give
// the instant they were shown, to the tick (the pickers show whole seconds).
class InstantPair {
 public:
  InstantPair(QTimeEdit* time, QDateEdit* date) : m_time(time), m_date(date) {}
  void Show(FileTime64 utc);
  std::optional<FileTime64> Read() const;
  QTimeEdit* Time() const { return m_time; }
  QDateEdit* Date() const { return m_date; }

 private:
  QTimeEdit* m_time;
  QDateEdit* m_date;
  FileTime64 m_shown = 0;
  std::optional<FileTime64> m_shownRead;
};

class CXAxisPage : public QWidget {
  Q_OBJECT

 public:
  explicit CXAxisPage(CGraphPropertiesDlg* owner, QWidget* parent = nullptr);

  void OnInitDialog();
  // As CAxisPage::UpdateData.
  bool UpdateData(bool save);
  // The first and last instant the pickers show.
  void ReadPickers(FileTime64& from, FileTime64& to) const;
  // The owner's "Reset": the whole data.
  void Reset();
  void SetDataTimeRange(FileTime64 first, FileTime64 last);

  std::int32_t m_bElapsed = 0;
  std::int32_t m_nIntervals = 0;
  double m_dStart = 0.0;
  double m_dStop = 0.0;
  double m_dInterval = 0.0;
  std::int32_t m_bIntervalSize = 0;
  std::int32_t m_bOffset = 0;
  std::int32_t m_bStartSet = 1;
  std::int32_t m_bFixedInterval = 0;
  std::uint8_t m_bNoStartChange = 0;
  std::uint8_t m_bNoStopChange = 0;
  std::uint8_t m_bNoIntervalChange = 0;
  std::uint8_t m_bNoCountChange = 0;
  std::int32_t m_nTimeUnit = 0;
  std::int32_t m_nIntervalUnit = 0;
  CGraphPropertiesDlg* m_pOwner;
  FileTime64 m_ftDataFirst = 0;
  FileTime64 m_ftDataLast = 0;
  FileTime64 m_ftFrom = 0;
  FileTime64 m_ftTo = 0;
  double m_dDataSeconds = 0.0;

 private:
  void BuildControls();
  void Connect();
  bool HasReportData() const;
  void ShowMode();
  void ApplyIntervalSizeRule();
  void FillDuration();
  void SetFrom(FileTime64 from);
  void SetTo(FileTime64 to);
  std::int32_t Intervals() const;
  double IntervalFromRange(double startSeconds) const;
  // Writes that run the field's handler, as a change of its text does.
  void WriteStop(double value);
  void WriteStart(double value);
  void WriteCount(std::int32_t count);
  void WriteInterval(double value);
  // Writes that run no handler; the interval that follows the range.
  void ShowQuietly(NumberField& field, double value);
  void FollowInterval(double value);

  void OnCount(double typed);
  void OnStart(double typed);
  void OnStop(double typed);
  void OnInterval(double typed);
  void OnTimeUnit(int item);
  void OnIntervalUnit(int item);
  void OnInstant(bool first);
  void OnDataStart();
  void OnDataEnd();
  void OnMode(bool elapsed);
  void OnIntervalSizeCheck();

  QCheckBox* m_chkOffset;
  QDateEdit* m_dtFromDate;
  QTimeEdit* m_dtFromTime;
  QDateEdit* m_dtToDate;
  QTimeEdit* m_dtToTime;
  QGroupBox* m_grpStop;
  QGroupBox* m_grpStart;
  QGroupBox* m_grpElapsed;
  QLabel* m_stDisplayIn;
  QLabel* m_stSec;
  QLabel* m_stMin;
  QLabel* m_stHr;
  QGroupBox* m_grpDuration;
  QLabel* m_stDay;
  QLineEdit* m_editIntervals;
  QCheckBox* m_chkIntervalSize;
  QComboBox* m_cbIntervalUnit;
  QLineEdit* m_editInterval;
  QGroupBox* m_grpFrom;
  QGroupBox* m_grpTo;
  QLineEdit* m_editStop;
  QLineEdit* m_editStart;
  QPushButton* m_btnAutoTime;
  QPushButton* m_btnDataEnd;
  QPushButton* m_btnDataStart;
  QLineEdit* m_editSec;
  QLineEdit* m_editMin;
  QLineEdit* m_editHr;
  QLineEdit* m_editDay;
  QPushButton* m_btnClearDuration;
  QPushButton* m_btnApplyDuration;
  QComboBox* m_cbTimeUnit;
  QRadioButton* m_btnRealTime;
  QRadioButton* m_btnElapsedTime;
  NumberField m_fieldCount;
  NumberField m_fieldStart;
  NumberField m_fieldStop;
  NumberField m_fieldInterval;
  InstantPair m_first;
  InstantPair m_last;
};

}  // namespace krreport

#pragma once
// "Graph Comments": the graph's title, its remarks and the nine job entries
// (company, lease, date ...). The caller fills the fields before the dialog
// opens and reads them after OK; "Clear" empties the entries that belong to
// one job and keeps date, calibration and recorder.

#include <QDialog>
#include <QString>
#include <array>
#include <string>
#include <vector>

#include "KRReport/data/ValueKind.h"

class QLineEdit;
class QPlainTextEdit;

namespace krreport {

class CDlgCompanyComments : public QDialog {
  Q_OBJECT

 public:
  // The job entries in their order in the graph's list.
  enum Entry {
    kCompany,
    kLease,
    kDate,
    kCalibratedOn,
    kRecordedBy,
    kWitnessedBy,
    kTicket,
    kSerial,
    kCalInfo
  };
  static constexpr int kEntryCount = 9;

  explicit CDlgCompanyComments(QWidget* parent = nullptr);

  // Entries 0 to 8 (as many as there are) into the fields.
  void SetDetails(const std::vector<std::u16string>& entries);
  // The fields into entries 0 to 8, the list grown to 9 when shorter.
  void GetDetails(std::vector<std::u16string>& entries) const;
  void SetDate(FileTime64 time);

  QString m_strTitle;
  QString m_strRemarks;
  std::array<QString, kEntryCount> m_strEntries;

 protected:
  void showEvent(QShowEvent* event) override;
  void accept() override;

 private:
  void OnClear();
  // Fields to controls (false) or controls to fields (true).
  void UpdateData(bool save);

  std::array<QLineEdit*, kEntryCount> m_edits{};
  QPlainTextEdit* m_pTitle;
  QPlainTextEdit* m_pRemarks;
  bool m_bShown = false;
};

}  // namespace krreport

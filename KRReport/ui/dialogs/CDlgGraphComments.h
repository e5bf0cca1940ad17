#pragma once
// "Graph Title & Comments": the graph's title, its additional comments and
// its job summary (label and text pairs), which can be loaded from and saved
// to a job-summary template (.krc). Loading or clearing keeps the text of the
// first entry, the job's date. The caller fills it before it opens and reads
// it after OK.

#include <QDialog>
#include <QString>
#include <string>

#include "KRReport/data/ValueKind.h"
#include "shared/widgets/DialogRunner.h"

class QPlainTextEdit;

namespace krreport {

class CCommentsListCtrl;
class CGraphCommentsCollect;

class CDlgGraphComments : public QDialog {
  Q_OBJECT

 public:
  explicit CDlgGraphComments(QWidget* parent = nullptr);

  void SetDialogRunner(korvane::DialogRunner run) { m_runDialog = std::move(run); }
  void SetComments(const CGraphCommentsCollect& comments);
  void GetComments(CGraphCommentsCollect& comments) const;
  // The date into the first entry (a new "Date:" entry when there is none).
  void SetDate(FileTime64 time);
  CCommentsListCtrl& List() { return *m_pList; }

  // The template file Load, Save and Clear use (stored path).
  std::string m_strTemplatePath;
  QString m_strAdditional;
  QString m_strTitle;

 protected:
  void showEvent(QShowEvent* event) override;
  void accept() override;

 private:
  void OnLoad();
  void OnClear();
  void OnSave();
  // Loads the template path into the list, the first entry keeping its text.
  void ReloadKeepingDate();
  void UpdateData(bool save);

  korvane::DialogRunner m_runDialog = korvane::ModalRunner();
  CCommentsListCtrl* m_pList;
  QPlainTextEdit* m_pAdditional;
  QPlainTextEdit* m_pTitle;
  bool m_bShown = false;
};

}  // namespace krreport

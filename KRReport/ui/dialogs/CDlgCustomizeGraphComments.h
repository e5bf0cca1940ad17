#pragma once
// "Edit Job Summary Template": the entries of a job-summary template, opened
// from and saved to template files (.krc), and made (or cleared as) the
// application's default template, which every new graph starts with. Set As
// Default and Clear Default act at once, whatever the dialog ends with.

#include <QDialog>
#include <string>

#include "shared/widgets/DialogRunner.h"

namespace krreport {

class CCustomizeCommentsListCtrl;
class CGraphCommentsCollect;

class CDlgCustomizeGraphComments : public QDialog {
  Q_OBJECT

 public:
  // `defaultPath` and `defaultTemplate` are the application's default
  // template; `templatePath` the template file the dialog shows (its name is
  // in the caption).
  CDlgCustomizeGraphComments(std::string& defaultPath, CGraphCommentsCollect& defaultTemplate,
                             std::string templatePath = {}, QWidget* parent = nullptr);

  void SetDialogRunner(korvane::DialogRunner run) { m_runDialog = std::move(run); }
  void SetComments(const CGraphCommentsCollect& comments);
  void GetComments(CGraphCommentsCollect& comments) const;
  CCustomizeCommentsListCtrl& List() { return *m_pList; }

  // The template file used (stored path); Open and Save change it.
  std::string m_strTemplatePath;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnMoveUp();
  void OnMoveDown();
  void OnOpen();
  void OnSave();
  void OnSetDefault();
  void OnClearDefault();

  std::string& m_strDefaultPath;
  CGraphCommentsCollect& m_defaultTemplate;
  korvane::DialogRunner m_runDialog = korvane::ModalRunner();
  CCustomizeCommentsListCtrl* m_pList;
  bool m_bShown = false;
};

}  // namespace krreport

/*
 * Wraps the list control with buttons for editing, template files and the default template. The
 * entries being edited are held by the list and reached through Comments(); after they are loaded
 * or emptied from here, FillFromComments brings the rows back in line. SetComments belongs before
 * the first show, which fills the rows, and GetComments reads the result. The default path and
 * template are references to the caller's objects, so those must outlive the dialog.
 */
#include "KRReport/ui/dialogs/CDlgCustomizeGraphComments.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "KRReport/files/ReportPaths.h"
#include "KRReport/ui/dialogs/CCustomizeCommentsListCtrl.h"
#include "KRReport/ui/dialogs/JobSummaryTemplateFile.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"
#include "shared/widgets/DialogButtons.h"

namespace krreport {

CDlgCustomizeGraphComments::CDlgCustomizeGraphComments(std::string& defaultPath,
                                                       CGraphCommentsCollect& defaultTemplate,
                                                       std::string templatePath, QWidget* parent)
    : QDialog(parent),
      m_strTemplatePath(std::move(templatePath)),
      m_strDefaultPath(defaultPath),
      m_defaultTemplate(defaultTemplate),
      m_pList(new CCustomizeCommentsListCtrl(this)) {
  // The file name part of the path (all of it without a backslash).
  const std::size_t slash = m_strTemplatePath.find_last_of('\\');
  const std::string name =
      slash == std::string::npos ? m_strTemplatePath : m_strTemplatePath.substr(slash + 1);
  setWindowTitle(PathText(platform::formatC("Edit Job Summary Template - [%s]", name.c_str())));
  m_pList->setObjectName(QStringLiteral("1106"));
  m_pList->setFixedSize(480, 260);
  auto* grid = new QGridLayout(this);
  grid->addWidget(m_pList, 0, 0, Qt::AlignTop);
  auto* buttons = new QVBoxLayout;
  // The handler may be a member of this dialog or a lambda; the lambdas below forward to the list,
  // which is a different object. The button is returned so that OK can be made the default.
  auto add = [&](const QString& text, int id, auto handler) {
    QPushButton* button = korvane::CommandButton(text, id, this);
    connect(button, &QPushButton::clicked, this, handler);
    buttons->addWidget(button);
    return button;
  };
  add(tr("OK"), 1, &QDialog::accept)->setDefault(true);
  add(tr("Cancel"), 2, &QDialog::reject);
  buttons->addSpacing(12);
  add(tr("Open..."), 3, &CDlgCustomizeGraphComments::OnOpen);
  add(tr("Save..."), 4, &CDlgCustomizeGraphComments::OnSave);
  buttons->addSpacing(12);
  add(tr("New"), 1110, [this] { m_pList->AddComment(); });
  add(tr("Insert"), 1114, [this] { m_pList->InsertAtCurrentRow(); });
  add(tr("Delete"), 1111, [this] { m_pList->DeleteCurrentItem(); });
  add(tr("Move Up"), 1115, &CDlgCustomizeGraphComments::OnMoveUp);
  add(tr("Move Down"), 1116, &CDlgCustomizeGraphComments::OnMoveDown);
  buttons->addSpacing(12);
  add(tr("Set As Default"), 1112, &CDlgCustomizeGraphComments::OnSetDefault);
  add(tr("Clear Default"), 1113, &CDlgCustomizeGraphComments::OnClearDefault);
  buttons->addStretch();
  grid->addLayout(buttons, 0, 1);
  korvane::KeepSpaceFromButtons(this);
}

void CDlgCustomizeGraphComments::SetComments(const CGraphCommentsCollect& comments) {
  m_pList->SetComments(comments);
}

void CDlgCustomizeGraphComments::GetComments(CGraphCommentsCollect& comments) const {
  m_pList->GetComments(comments);
}

void CDlgCustomizeGraphComments::showEvent(QShowEvent* event) {
  // The rows are filled on the first show only; showing the dialog again keeps them as they are.
  if (!m_bShown) {
    m_bShown = true;
    m_pList->FillFromComments();
  }
  QDialog::showEvent(event);
}

void CDlgCustomizeGraphComments::OnMoveUp() {
  const int row = m_pList->GetCurItem();
  // Row 0 has nowhere to go, and a negative row fails the same test.
  if (row >= 1) m_pList->MoveComment(row, row - 1);
}

void CDlgCustomizeGraphComments::OnMoveDown() {
  const int row = m_pList->GetCurItem();
  // The row below must exist: with 4 entries, rows 0 to 2 can move and row 3 cannot.
  if (row >= 0 && row <= m_pList->Comments().GetCount() - 2) m_pList->MoveComment(row, row + 1);
}

void CDlgCustomizeGraphComments::OnOpen() {
  // The chooser works on a copy, so a cancelled choice leaves the stored path alone.
  std::string path = m_strTemplatePath;
  if (!ChooseJobSummaryTemplate(m_runDialog, this, path, true)) return;
  m_strTemplatePath = path;
  m_pList->Comments().LoadFile(NativeOf(m_strTemplatePath));
  m_pList->FillFromComments();
  // The current cell belonged to the entries before loading, so none stays current.
  m_pList->SetCurCell(-1, -1);
}

void CDlgCustomizeGraphComments::OnSave() {
  std::string path = m_strTemplatePath;
  if (!ChooseJobSummaryTemplate(m_runDialog, this, path, false)) return;
  m_strTemplatePath = path;
  m_pList->Comments().SaveFile(NativeOf(m_strTemplatePath));
}

void CDlgCustomizeGraphComments::OnSetDefault() {
  // Without a template file there is nothing the default path could name.
  if (m_strTemplatePath.empty()) return;
  const std::string question =
      platform::formatC("Please set the DEFAULT to %s.", PathInMessage(m_strTemplatePath).c_str());
  if (platform::messageBox(question, platform::mb::OKCANCEL) != platform::mb::IDOK) return;
  // The list is saved to the file as well as copied to the default template, so that the default
  // path and the default in memory are set from the same entries.
  m_pList->Comments().SaveFile(NativeOf(m_strTemplatePath));
  m_strDefaultPath = m_strTemplatePath;
  m_defaultTemplate.Copy(m_pList->Comments());
}

void CDlgCustomizeGraphComments::OnClearDefault() {
  if (platform::messageBox("CLEAR the default comments.", platform::mb::OKCANCEL) != platform::mb::IDOK)
    return;
  // Drops the default and also empties the list being edited; m_strTemplatePath stays, and nothing
  // is written to the template file here.
  m_strDefaultPath.clear();
  m_defaultTemplate.RemoveAll();
  m_pList->RemoveAllComments();
  m_pList->FillFromComments();
}

}  // namespace krreport

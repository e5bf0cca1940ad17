/*
 * Keeps two kinds of state apart. The title and the additional comments live in string members
 * that UpdateData copies to and from the edits, while the label and text pairs live in the list
 * control's collection, which the buttons change directly. The caller sets the strings and the
 * pairs before the dialog is first shown, because showEvent fills the controls only once. OK
 * copies the two texts back into the strings; the pairs are fetched with GetComments.
 */
#include "KRReport/ui/dialogs/CDlgGraphComments.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "KRReport/comments/JobDateText.h"
#include "KRReport/files/ReportPaths.h"
#include "KRReport/ui/dialogs/CCommentsListCtrl.h"
#include "KRReport/ui/dialogs/JobSummaryTemplateFile.h"
#include "KRReport/ui/dialogs/LayoutTabOrder.h"
#include "KRReport/ui/dialogs/MultiLineText.h"
#include "shared/widgets/DialogButtons.h"

namespace krreport {

CDlgGraphComments::CDlgGraphComments(QWidget* parent)
    : QDialog(parent),
      m_pList(new CCommentsListCtrl(this)),
      m_pAdditional(new QPlainTextEdit(this)),
      m_pTitle(new QPlainTextEdit(this)) {
  setWindowTitle(tr("Graph Title & Comments"));
  m_pList->setObjectName(QStringLiteral("1107"));
  m_pAdditional->setObjectName(QStringLiteral("1028"));
  m_pTitle->setObjectName(QStringLiteral("1029"));
  m_pList->setFixedSize(480, 200);
  for (QPlainTextEdit* edit : {m_pTitle, m_pAdditional}) {
    // Tab must leave the edit instead of typing a tab character, or the tab order set below would
    // stop here.
    edit->setTabChangesFocus(true);
    // Room for three lines plus 12 pixels: a line spacing of 15 gives 3 * 15 + 12 = 57.
    edit->setFixedHeight(3 * edit->fontMetrics().lineSpacing() + 12);
  }
  // The texts in one column, the buttons beside them: Tab goes down the texts first.
  auto* texts = new QVBoxLayout;
  texts->addWidget(new QLabel(tr("Title :"), this));
  texts->addWidget(m_pTitle);
  texts->addWidget(m_pList);
  texts->addWidget(new QLabel(tr("Additional Comments :"), this));
  texts->addWidget(m_pAdditional);
  texts->addStretch();
  auto* grid = new QGridLayout(this);
  grid->addLayout(texts, 0, 0);

  auto* buttons = new QVBoxLayout;
  auto add = [&](const QString& text, int id, void (CDlgGraphComments::*handler)()) {
    QPushButton* button = korvane::CommandButton(text, id, this);
    connect(button, &QPushButton::clicked, this, handler);
    buttons->addWidget(button);
  };
  // The command is copied into the slot, since this lambda's parameter is gone by the time the
  // button is clicked.
  auto addListCommand = [&](const QString& text, int id, auto command) {
    QPushButton* button = korvane::CommandButton(text, id, this);
    connect(button, &QPushButton::clicked, this, [this, command] { command(*m_pList); });
    buttons->addWidget(button);
  };
  QPushButton* ok = korvane::CommandButton(tr("OK"), 1, this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  buttons->addWidget(ok);
  QPushButton* cancel = korvane::CommandButton(tr("Cancel"), 2, this);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(cancel);
  buttons->addSpacing(12);
  add(tr("Load..."), 1108, &CDlgGraphComments::OnLoad);
  add(tr("Save..."), 4, &CDlgGraphComments::OnSave);
  add(tr("Clear"), 1109, &CDlgGraphComments::OnClear);
  buttons->addSpacing(12);
  addListCommand(tr("New Line"), 1110, [](CCommentsListCtrl& list) { list.AddComment(); });
  addListCommand(tr("Insert Line"), 1114, [](CCommentsListCtrl& list) { list.InsertAtCurrentRow(); });
  addListCommand(tr("Delete Line"), 1111, [](CCommentsListCtrl& list) { list.DeleteCurrentItem(); });
  buttons->addStretch();
  grid->addLayout(buttons, 0, 1);
  korvane::KeepSpaceFromButtons(this);
  TabOrderFromLayout(this);
}

void CDlgGraphComments::SetComments(const CGraphCommentsCollect& comments) { m_pList->SetComments(comments); }

void CDlgGraphComments::GetComments(CGraphCommentsCollect& comments) const { m_pList->GetComments(comments); }

// An existing first entry is given only a new text; std::nullopt stands in for its label.
void CDlgGraphComments::SetDate(FileTime64 time) {
  const QString date = QString::fromStdU16String(JobDateText(time));
  if (m_pList->Comments().GetCount() == 0)
    m_pList->AddCommentWithText(tr("Date:"), date);
  else
    m_pList->SetFirstComment(0, std::nullopt, date);
}

// A dialog can get further show events, for instance when its window is restored. Filling again
// then would overwrite what the user has typed, so m_bShown lets it happen once.
void CDlgGraphComments::showEvent(QShowEvent* event) {
  if (!m_bShown) {
    m_bShown = true;
    UpdateData(false);
    m_pList->FillFromComments();
  }
  QDialog::showEvent(event);
}

// With `save` true the edits go into the strings, otherwise the strings go into the edits.
void CDlgGraphComments::UpdateData(bool save) {
  if (save) {
    m_strTitle = StoredLines(m_pTitle);
    m_strAdditional = StoredLines(m_pAdditional);
    return;
  }
  ShowLines(m_pTitle, m_strTitle);
  ShowLines(m_pAdditional, m_strAdditional);
}

void CDlgGraphComments::accept() {
  // Stored before the base call, which ends the dialog, so the caller finds the new texts when it
  // returns.
  UpdateData(true);
  QDialog::accept();
}

void CDlgGraphComments::ReloadKeepingDate() {
  CGraphCommentsCollect& comments = m_pList->Comments();
  const CGraphComment* first = comments.GetCount() > 0 ? comments.GetAt(0) : nullptr;
  // Taken as a copy, because `first` points into the collection that LoadFile is about to change.
  const std::optional<std::u16string> date = first ? std::optional(first->m_strText) : std::nullopt;
  // A failed load shows its message and leaves the entries as they were.
  comments.LoadFile(NativeOf(m_strTemplatePath));
  // If the list was empty before, there is no text to keep and the template's own first text
  // stands.
  if (date && comments.GetCount() > 0 && comments.GetAt(0) != nullptr) comments.GetAt(0)->m_strText = *date;
  m_pList->FillFromComments();
}

void CDlgGraphComments::OnLoad() {
  // The chooser works on a copy, so backing out leaves the stored path alone. Once taken, the path
  // is also the one Clear reloads.
  std::string path = m_strTemplatePath;
  if (!ChooseJobSummaryTemplate(m_runDialog, this, path, true)) return;
  m_strTemplatePath = path;
  ReloadKeepingDate();
  m_pList->SetCurCell(-1, -1);
}

// Back to the template; the title box shows the title the dialog opened with.
void CDlgGraphComments::OnClear() {
  ReloadKeepingDate();
  // Emptied before UpdateData writes the strings into the edits, or the old text would come back.
  m_strAdditional.clear();
  UpdateData(false);
}

void CDlgGraphComments::OnSave() {
  std::string path = m_strTemplatePath;
  if (!ChooseJobSummaryTemplate(m_runDialog, this, path, false)) return;
  m_strTemplatePath = path;
  // Only the pairs go into the file, not the title or the additional comments.
  m_pList->Comments().SaveFile(NativeOf(m_strTemplatePath));
}

}  // namespace krreport

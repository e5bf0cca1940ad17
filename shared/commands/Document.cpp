/*
 * Carries a document's path, title and modified flag through new, open, save and close. Open and
 * DoSave call the overridable steps OnOpenDocument and OnSaveDocument, which go on to ReadFile and
 * WriteFile, and take over the path only after success. File Close runs SaveModified first and
 * goes on to OnCloseDocument only when that returns true. The base ReadFile and WriteFile fail, so
 * a subclass has to supply them or override the steps above them.
 */
#include "shared/commands/Document.h"

#include <QFileInfo>

#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/Windows1252.h"
#include "shared/commands/CommandIds.h"
#include "shared/commands/RecentFileList.h"

namespace korvane {
inline namespace commands {

// Read-only as the file's attribute says, whoever runs the program (the
// administrator, too, keeps a read-only file as it is).
bool IsReadOnlyNativeFile(const std::filesystem::path& native) {
  const QFileInfo info(QString::fromStdString(native.string()));
  return info.exists() &&
         (info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)) == 0;
}

bool IsReadOnlyFile(const std::string& stored) { return IsReadOnlyNativeFile(platform::nativePath(stored)); }

QString FileTitle(const std::string& path) {
  return platform::fromWindows1252(platform::storedFileName(path, "\\/"));
}

Document::Document(QObject* parent) : QObject(parent), m_strTitle(kUntitled) {
  // The handlers call virtual methods through this, so a subclass that overrides DoFileSave is
  // reached by the same command.
  Map(kCmdFileSave, [this] { DoFileSave(); });
  Map(kCmdFileSaveAs, [this] { DoSave({}); });
  Map(kCmdFileClose, [this] { OnFileClose(); });
}

void Document::SetPathName(const std::string& path, bool addToRecent) {
  m_strPathName = path;
  SetTitle(PathText(platform::storedFileName(path, "\\/")));
  if (addToRecent && m_pRecentFiles != nullptr && !path.empty()) m_pRecentFiles->Add(path);
}

void Document::SetTitle(const QString& title) {
  QString shown = title;
  // A modified "notes.txt" shows as "notes.txt*"; the check for an existing star keeps it from
  // doubling.
  if (m_bStarInTitle && m_bModified && !shown.endsWith('*')) shown += '*';
  if (shown == m_strTitle) return;
  m_strTitle = shown;
  emit titleChanged();
}

void Document::SetModifiedFlag(bool modified) {
  if (modified == m_bModified) return;
  m_bModified = modified;
  if (m_bStarInTitle) {
    QString title = m_strTitle;
    if (modified && !title.endsWith('*')) title += '*';
    if (!modified && title.endsWith('*')) title.chop(1);
    if (title != m_strTitle) {
      m_strTitle = title;
      emit titleChanged();
    }
  }
  emit modifiedChanged(modified);
}

bool Document::OnNewDocument() {
  DeleteContents();
  m_strPathName.clear();
  SetModifiedFlag(false);
  return true;
}

bool Document::OnOpenDocument(const std::string& path) {
  // The old contents go before the read, so a failed read leaves the document empty with its path
  // unchanged.
  DeleteContents();
  if (!ReadFile(path)) return false;
  SetModifiedFlag(false);
  return true;
}

bool Document::OnSaveDocument(const std::string& path) {
  if (!WriteFile(path)) return false;
  SetModifiedFlag(false);
  return true;
}

void Document::OnCloseDocument() {
  DeleteContents();
  emit closed();
}

bool Document::Open(const std::string& path) {
  if (!OnOpenDocument(path)) return false;
  SetPathName(path);
  return true;
}

bool Document::SaveModified() {
  if (!IsModified()) return true;
  QString name = m_strPathName.empty() ? m_strTitle : PathText(m_strPathName);
  // The modified mark is the title's, not the document's name.
  if (m_strPathName.empty() && m_bStarInTitle && name.endsWith('*')) name.chop(1);
  const std::string question = platform::boxText(QString("Save changes to %1?").arg(name));
  switch (platform::messageBox(question, platform::mb::YESNOCANCEL | platform::mb::ICONEXCLAMATION)) {
    case platform::mb::IDYES:
      return DoFileSave();
    case platform::mb::IDNO:
      return true;
    // Cancel and any unexpected answer both keep the document open.
    default:
      return false;
  }
}

bool Document::DoFileSave() {
  if (m_strPathName.empty() || IsReadOnlyNativeFile(NativePathOf(m_strPathName))) return DoSave({});
  return DoSave(m_strPathName);
}

// An empty path asks the chooser; a missing chooser or an empty answer ends the save with false,
// which SaveModified passes on so that the document stays open.
bool Document::DoSave(const std::string& path, bool replace) {
  std::string target = path;
  if (target.empty()) {
    if (!m_chooseSavePath) return false;
    target = m_chooseSavePath(*this);
    if (target.empty()) return false;
  }
  if (!OnSaveDocument(target)) return false;
  // The base OnSaveDocument has cleared the flag by now, so the new title gets no star. With
  // replace off the file is written but the document keeps its old path.
  if (replace) SetPathName(target);
  return true;
}

bool Document::ReadFile(const std::string&) { return false; }
bool Document::WriteFile(const std::string&) { return false; }

QString Document::PathText(const std::string& path) const { return platform::fromWindows1252(path); }

std::filesystem::path Document::NativePathOf(const std::string& path) const {
  return platform::nativePath(path);
}

void Document::OnFileClose() {
  if (SaveModified()) OnCloseDocument();
}

}  // namespace commands
}  // namespace korvane

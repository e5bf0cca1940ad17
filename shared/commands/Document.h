#pragma once
// A document: its path name (a stored Windows path), title, modified flag
// and the save-on-close question. It answers File Save, Save As and Close.
// Subclasses read and write their file in ReadFile/WriteFile (or override
// OnOpenDocument/OnSaveDocument); the frame gives the Save As chooser.

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>

#include "shared/commands/CommandTarget.h"

namespace korvane {
inline namespace commands {

class RecentFileList;

class Document : public QObject, public CommandTarget {
  Q_OBJECT

 public:
  // The chosen stored path for Save As (the document suggests its path or
  // title); empty when the operator cancels.
  using SavePathChooser = std::function<std::string(const Document& document)>;

  explicit Document(QObject* parent = nullptr);

  const std::string& GetPathName() const { return m_strPathName; }
  // Sets the path and the title (the file name); the path heads the recent
  // files when asked and a list is set.
  virtual void SetPathName(const std::string& path, bool addToRecent = true);
  const QString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(const QString& title);
  bool IsModified() const { return m_bModified; }
  virtual void SetModifiedFlag(bool modified = true);
  // With this on, a modified document's title ends in "*".
  void SetStarInTitle(bool on) { m_bStarInTitle = on; }

  void SetSavePathChooser(SavePathChooser chooser) { m_chooseSavePath = std::move(chooser); }
  void SetRecentFileList(RecentFileList* list) { m_pRecentFiles = list; }

  // A fresh, unmodified document without a path.
  virtual bool OnNewDocument();
  // Reads the file; the caller sets the path on success (Open does both).
  virtual bool OnOpenDocument(const std::string& path);
  // Writes the file; clears the modified flag on success.
  virtual bool OnSaveDocument(const std::string& path);
  // The document goes: views close, the frame lets it go.
  virtual void OnCloseDocument();
  virtual void DeleteContents() {}

  // OnOpenDocument, then the path with a recent-file entry.
  bool Open(const std::string& path);
  // Asks "Save changes to ...?" (Yes/No/Cancel) when modified: Yes saves (a
  // cancelled or failed save keeps the document), No drops the changes,
  // Cancel keeps it. True when the document may close.
  virtual bool SaveModified();
  // Saves to the path, or through Save As when it has none or the file is
  // read-only. A document whose Save As does more than save overrides it.
  virtual bool DoFileSave();
  // Saves to `path`, or to a chosen path when it is empty; `replace` makes
  // the saved path the document's.
  bool DoSave(const std::string& path, bool replace = true);

 signals:
  void titleChanged();
  void modifiedChanged(bool modified);
  // After OnCloseDocument: the frames drop the document's views.
  void closed();

 protected:
  virtual bool ReadFile(const std::string& path);
  // How a stored path reads and where it lies: Windows-1252 text here; a
  // wide program's document holds UTF-8 text and says so.
  virtual QString PathText(const std::string& path) const;
  virtual std::filesystem::path NativePathOf(const std::string& path) const;
  virtual bool WriteFile(const std::string& path);

 private:
  void OnFileClose();

  std::string m_strPathName;
  QString m_strTitle;
  bool m_bModified = false;
  bool m_bStarInTitle = false;
  SavePathChooser m_chooseSavePath;
  RecentFileList* m_pRecentFiles = nullptr;
};

// A file that exists and carries no write permission for anyone.
bool IsReadOnlyFile(const std::string& stored);
bool IsReadOnlyNativeFile(const std::filesystem::path& native);

// The title of a document without a file.
inline constexpr char kUntitled[] = "Untitled";

// The file name part of a stored path (after the last backslash or slash).
QString FileTitle(const std::string& path);

}  // namespace commands
}  // namespace korvane

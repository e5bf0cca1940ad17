#pragma once
// "Data File Direcotories": the recording folder's subfolders by name; the
// selected ones are deleted with "Delete" (those that went leave the list),
// and "Perform check at start up" is the start-up clean-up check.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QListWidget;

namespace scrivo {

class CDirFileDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 129;
  // Deletes one folder (full stored path); true when the folder went.
  using DeleteFolder = std::function<bool(const std::string& folder)>;

  explicit CDirFileDlg(DeleteFolder deleteFolder, QWidget* parent = nullptr);
  void SetFolders(const std::vector<std::string>& folders);
  int exec() override;
  void done(int result) override;
  void OnDelete();
  QListWidget* List() const { return m_list; }
  QCheckBox* CheckBox() const { return m_check; }
  const std::vector<std::string>& Folders() const { return m_folders; }

  bool m_bCleanupCheck = true;

 private:
  DeleteFolder m_delete;
  std::vector<std::string> m_folders;
  QListWidget* m_list = nullptr;
  QCheckBox* m_check = nullptr;
};

}  // namespace scrivo

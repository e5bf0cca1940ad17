#pragma once
// "Text Output Options": the columns of the text file (a check list of the
// rows the data type offers), the separator, the date format, fixed column
// width and elapsed time.

#include <QDialog>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;

namespace scrivo {

class CTextOutputDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 141;

  explicit CTextOutputDlg(QWidget* parent = nullptr);
  int exec() override;

  int m_nDataType = 0;
  int m_nSeparator = 0;
  int m_nDateFormat = 0;
  bool m_bFixedWidth = false;
  bool m_bElapsedTime = false;
  std::vector<std::uint32_t> m_aryColumns;  // in: the current columns; out: the checked rows' kinds

  QListWidget* List() const { return m_list; }
  QCheckBox* ElapsedBox() const { return m_elapsed; }

 private:
  void accept() override;

  QListWidget* m_list = nullptr;
  QComboBox* m_separator = nullptr;
  QComboBox* m_dateFormat = nullptr;
  QCheckBox* m_fixedWidth = nullptr;
  QCheckBox* m_elapsed = nullptr;
};

}  // namespace scrivo

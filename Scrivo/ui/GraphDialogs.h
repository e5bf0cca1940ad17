#pragma once
// The Graph menu's dialogs: the layout orientation (template 160 "Layout"),
// the time frame (159 "Graph Time Frame") and the graph settings (158
// "Graph Settings", an empty list with OK and Cancel).

#include <QDialog>

class QComboBox;
class QRadioButton;

namespace scrivo {

class CLayoutDlg : public QDialog {
 public:
  explicit CLayoutDlg(QWidget* parent = nullptr);
  int exec() override;
  void accept() override;
  QRadioButton* Choice(int value) const { return m_choices[value]; }

  int m_nLayout = -1;  // 0 vertical, 1 horizontal

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QRadioButton* m_choices[2] = {};
};

class CDlgTimeFrame : public QDialog {
 public:
  static constexpr const char* kSelectTimeFrame = "Please select a time frame!";
  explicit CDlgTimeFrame(int seconds, QWidget* parent = nullptr);
  void accept() override;
  QComboBox* List() const { return m_list; }

  int m_nTimeFrame;

 private:
  QComboBox* m_list = nullptr;
};

class CGraphSettingDlg : public QDialog {
 public:
  explicit CGraphSettingDlg(QWidget* parent = nullptr);
};

}  // namespace scrivo

#pragma once
// The small depth dialogs: the "Change Depth" chooser, "Change Primary",
// "Change Secondary" and "Calibrate Encoder". They never set a depth
// themselves; the depth-change flow hands their texts to the dialog bar.
// Controls are named by their ids.

#include <QDialog>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fathomel {

// "Change Depth": each button ends the dialog (as cancelled) with its choice.
class CChangePrimaryDlg : public QDialog {
  Q_OBJECT

 public:
  enum Choice : int { kNone = 0, kEncoder = 1, kUnits = 2, kAlarms = 3, kPrimary = 4, kSecondary = 5 };
  CChangePrimaryDlg(const QString& depthText, QWidget* parent = nullptr);
  int Choice() const { return m_nChoice; }

 private:
  int m_nChoice = kNone;
};

// "Change Primary": the primary depth text (edit 1006).
class CChangeDepth1Dlg : public QDialog {
  Q_OBJECT

 public:
  CChangeDepth1Dlg(const QString& depthText, QWidget* parent = nullptr);
  std::string DepthText() const;

 private:
  QLineEdit* m_pDepth;
};

// "Change Secondary": the secondary depth (1007) or, while "Tracking" (1070)
// is checked, the offset from the primary (1110).
class CChangeSecondaryDlg : public QDialog {
  Q_OBJECT

 public:
  CChangeSecondaryDlg(const QString& depthText, const QString& offsetText, bool tracking,
                      QWidget* parent = nullptr);
  bool IsTracking() const;
  std::string DepthText() const;
  std::string OffsetText() const;

 private:
  void EnableBoxes();

  QLineEdit* m_pDepth;
  QCheckBox* m_pTracking;
  QLineEdit* m_pOffset;
};

// "Calibrate Encoder": counts the primary channel's pulses between Start and
// Stop over a distance the operator measured.
class CCalibrationDlg : public QDialog {
  Q_OBJECT

 public:
  using CountSource = std::function<std::int32_t()>;
  CCalibrationDlg(CountSource counts, int unit, QWidget* parent = nullptr);

  bool IsRunning() const { return m_bRunning; }
  // Signed counts since Start (negative when the line ran backwards).
  std::int32_t Counts() const { return m_nCounts; }
  bool IsReverse() const { return m_bReverse; }
  std::uint32_t PulseCount() const { return m_nPulseCount; }
  double Distance() const { return m_dDistance; }
  int Unit() const { return m_nUnit; }
  void OnTimer();
  void accept() override;

 private:
  void OnStartStop();

  CountSource m_counts;
  QLineEdit* m_pDistance;
  QComboBox* m_pUnit;
  QLabel* m_pCountsText;
  QPushButton* m_pStart;
  QPushButton* m_pOk;
  QTimer m_timer;
  bool m_bRunning = false;
  std::int32_t m_nStartCount = 0;
  std::int32_t m_nCounts = 0;
  bool m_bReverse = false;
  std::uint32_t m_nPulseCount = 0;
  double m_dDistance = 1.0;
  int m_nUnit = -1;
};

}  // namespace fathomel

#pragma once
// The weight program's one window: a borderless round gauge that shows the
// latest weight ten times a second, with its maximum; moved by dragging its
// inside and resized by dragging its rim (both in 8-pixel steps), zoomed from
// its context menu or the keyboard. It owns the gauge file's records, the
// face, the weight device and thread, the winch marker copy and the
// notification-area icon, and starts the logger when none runs.

#include <QDialog>
#include <QPoint>
#include <QSystemTrayIcon>
#include <memory>
#include <optional>
#include <string>

#include "Weight/OWeightDevice.h"
#include "Weight/WeightThread.h"
#include "gauges/framework/GaugeCanvas.h"
#include "gauges/framework/OGaugeFace.h"
#include "gauges/framework/reading/OAlarms.h"
#include "gauges/framework/records/GaugeFile.h"

class QMenu;
class QTimer;

namespace heftor {

class CHeftorApp;
struct CalibrationContext;

class OCircularDlg : public QDialog {
  Q_OBJECT

 public:
  // Command ids of the context menus and the accelerators.
  enum Command : int {
    kZoom100 = 32771,
    kExit = 32774,
    kRestore = 32777,
    kSubGauge = 32778,
    kAlwaysOnTop = 32779,
    kResetMaximum = 32780,
    kEditSubGauge = 32781,
    kSheaveAngle = 32783,
    kResetPosition = 32784,
    kZoomOut = 32785,
    kZoomIn = 32786,
    kStopTimer = 32787,
    kStartTimer = 32788,
    kWeightDiff = 32799,
    kSaveGaugePosition = 32801,
    kSetMinMaxTension = 32802,
    kSelectLoadcell = 32803,
    kExportCalibration = 32805,
    kImportCalibration = 32806,
    kPreference = 32807,
    kTransducerChanged = 32809,
    kAppearance = 32908,
    kSubGaugeAppearance = 32909,
    kEditGaugeList = 32910,
    kFirstGauge = 32911,
    kAbout = 57664,
    kAppExit = 57665,
  };

  static constexpr int kDisplayTimerMs = 100;
  static constexpr double kNeverShown = -10000.0;

  OCircularDlg(CHeftorApp& app, platform::SoundSink& sounds, QWidget* parent = nullptr);
  ~OCircularDlg() override;

  // The window's initialisation, in the order the program needs it: gauge
  // file, face, logger, weight device, placement, tray icon, title, timer,
  // weight thread, winch marker.
  void OnInitDialog();
  // Stops the timer and the weight thread, closes the raw block, gives the
  // winch marker back and frees the records; once.
  void DestroyWindow();

  // The face takes the loaded style, sub gauge and current gauge, and its
  // alarm thread starts.
  void InitFace();

  // The gauge file.
  bool LoadGaugeFile();
  bool ReadGaugeFile();
  bool WriteGaugeFile();

  // One display tick; true when it asked for a repaint.
  bool OnTimerTick();
  void OnStartTimer();
  void OnStopTimer();
  bool TimerRunning() const;

  // Runs a command as the menus, the accelerators and other dialogs send it;
  // `lParam` 1 marks a right-button release on a gauge item.
  void OnCommand(int id, int lParam = 0);
  void SelectGauge(int index);
  // Every gauge and the face take `style`; the marker shows exactly when
  // `marker` is set, from the value shown now.
  void ApplyStyleToFace(const gauges::GAUGESTYLE_T& style, bool marker);
  // The tray icon's clicks: a click or a double-click brings the window up.
  void OnTrayNotify(QSystemTrayIcon::ActivationReason reason);
  void OnAppAbout();
  void RecordWindowPosition();
  void RedrawBackground();
  void PublishTitle();
  void PlaceWindow();
  void SetTopMost();
  void ShowContextMenu(QPoint globalPoint);
  // The menu as ShowContextMenu shows it at a client point (for tests: not run).
  std::unique_ptr<QMenu> BuildContextMenu(QPoint clientPoint);
  std::unique_ptr<QMenu> BuildGaugeScaleMenu();
  // "<application name>\nWeight: <weight in the gauge's unit with 2 decimals><unit>".
  QString TrayToolTip() const;

  // The transducer commands (CircularDlgCalibration.cpp); false for any other id.
  static constexpr int kInlineTensionChanged = 33413;
  bool OnCalibrationCommand(int id, int lParam);
  void OnTransducerChanged(bool notify);
  void OnSelectLoadcell();
  void CalibrateTransducer();
  void OnPreference();
  void OnImportCalibration();
  void OnExportCalibration();
  CalibrationContext MakeCalibrationContext();

  gauges::GaugeFileContents& Contents() { return m_contents; }
  gauges::OGaugeFace& Face() { return m_face; }
  OWeightDevice& Device() { return m_device; }
  LatestWeight& Latest() { return m_latest; }
  double Maximum() const { return m_dMaximum; }
  const gauges::WindowRect& BaseRect() const { return m_baseRect; }
  int MaximumSize() const { return m_nMaxSize; }
  std::int32_t SingleWinchFlag() const { return m_nSingleWinchFlag; }
  const QImage& Frame() const;

 signals:
  // The exit commands, after the closing notice.
  void exitRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void TakeFileContents();
  void LoadTransducer(bool notify);
  void CreateTrayIcon();
  void TakeWinchMarker();
  void MoveTo(const gauges::WindowRect& rect);
  gauges::WindowRect WindowRectNow() const;
  void ApplyEffectiveLogoScale();
  // Client width over the base rectangle's: what the logo scale is relative to.
  double ScaleToBase() const;
  void OnExit();
  void AddCommand(QMenu& menu, const QString& text, int id);
  void ShowHoverCursor(int zone);
  void RestoreCursor();

  CHeftorApp& m_app;
  gauges::GaugeFileContents m_contents;
  std::string m_strUserLabel;
  bool m_bShowUserLabel = false;
  std::int32_t m_nTransducerKind = 0;
  int m_nHoverZone = 0;
  int m_nDragMode = 0;  // 0 none, 1 moving, 2 resizing
  bool m_bCursorSaved = false;
  QPoint m_dragStart;
  gauges::WindowRect m_resizeStart;
  QSystemTrayIcon* m_pTray = nullptr;
  bool m_bFullRedraw = true;
  gauges::WindowRect m_baseRect;
  int m_nMaxSize = 0;
  bool m_bAlwaysOnTop = false;
  gauges::WindowRect m_windowRect;
  bool m_bForceRedraw = false;
  gauges::OGaugeFace m_face;
  std::unique_ptr<gauges::GaugeCanvas> m_pCanvas;
  gauges::OAlarms m_alarms;  // after the face: stops before the face's events go
  double m_dShownLast = kNeverShown;
  double m_dMaximum = 0.0;
  QTimer* m_pTimer = nullptr;
  bool m_bLeftButtonDown = false;
  double m_dMinTension = 0.0, m_dMaxTension = 0.0, m_dSliderRange = 0.0;  // never saved
  std::int32_t m_nSingleWinchFlag = 0;
  LatestWeight m_latest;
  OWeightDevice m_device;
  std::unique_ptr<WeightThread> m_pWeightThread;
  bool m_bMarkerSet = false;
  bool m_bDestroyed = false;
};

}  // namespace heftor

// The gauge window's menus and the commands it runs itself: zoom, the gauge
// picks, saving the position, the exit commands, the timer commands, the
// About box. The dialogs' commands are hooks that do nothing yet.
#include <QAction>
#include <QMenu>

#include "Weight/CHeftorApp.h"
#include "Weight/ui/CSetMaxMinTensDlg.h"
#include "Weight/ui/OCircularDlg.h"
#include "Weight/ui/OSheaveAngle.h"
#include "gauges/framework/GaugeWindowGeometry.h"

namespace heftor {

namespace {

QString GaugeItemText(const std::string& name) {
  const auto end = name.find_last_not_of(' ');
  return QString::fromStdString(end == std::string::npos ? std::string() : name.substr(0, end + 1));
}

}  // namespace

void OCircularDlg::AddCommand(QMenu& menu, const QString& text, int id) {
  QAction* action = menu.addAction(text);
  action->setObjectName(QString::number(id));
  connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
}

std::unique_ptr<QMenu> OCircularDlg::BuildGaugeScaleMenu() {
  auto menu = std::make_unique<QMenu>("Gauge &Scale");
  AddCommand(*menu, "&Edit...", kEditGaugeList);
  menu->addSeparator();
  for (std::size_t i = 0; i < m_contents.gauges.size(); ++i) {
    AddCommand(*menu, GaugeItemText(m_contents.gauges[i].name), kFirstGauge + static_cast<int>(i));
  }
  QAction* current = menu->actions().at(static_cast<int>(m_contents.gaugeIndex) + 2);
  current->setCheckable(true);
  current->setChecked(true);
  return menu;
}

std::unique_ptr<QMenu> OCircularDlg::BuildContextMenu(QPoint clientPoint) {
  auto menu = std::make_unique<QMenu>();
  const bool subShown = m_contents.mainStyle().showSubGauge != 0;
  if (subShown && m_face.SubDial().HitTest(clientPoint.x() - width() / 2, height() / 2 - clientPoint.y())) {
    menu->setTitle("SubGauge");
    AddCommand(*menu, "&Edit...", kEditSubGauge);
    AddCommand(*menu, "Appearance...", kSubGaugeAppearance);
    return menu;
  }
  menu->setTitle("Context");
  QMenu* zoom = menu->addMenu("&Zoom");
  AddCommand(*zoom, "&100%", kZoom100);
  AddCommand(*zoom, "Zoom &Out\tCtrl+-", kZoomOut);
  AddCommand(*zoom, "Zoom &In\tCtrl++", kZoomIn);
  QMenu* scales = BuildGaugeScaleMenu().release();
  scales->setParent(menu.get(), scales->windowFlags());
  menu->addMenu(scales);
  AddCommand(*menu, "Sub &Gauge...", kSubGauge);
  AddCommand(*menu, "Appearance...", kAppearance);
  AddCommand(*menu, "Save Gauge Position...", kSaveGaugePosition);
  menu->addSeparator();
  AddCommand(*menu, "Select Loadcell...", kSelectLoadcell);
  QMenu* transfer = menu->addMenu("Import/Export Calibration");
  AddCommand(*transfer, "Import Calibration...", kImportCalibration);
  AddCommand(*transfer, "Export Calibration...", kExportCalibration);
  AddCommand(*menu, "Preference...", kPreference);
  AddCommand(*menu, "S&heave Angle...", kSheaveAngle);
  menu->actions().back()->setEnabled(m_nTransducerKind == 0 ||
                                     (m_nTransducerKind >= 4 && m_nTransducerKind <= 6));
  menu->addSeparator();
  AddCommand(*menu, "&Weight Diff", kWeightDiff);
  menu->actions().back()->setCheckable(true);
  menu->actions().back()->setChecked(m_bMarkerSet);
  AddCommand(*menu, "&Reset Maximum", kResetMaximum);
  AddCommand(*menu, "Always on &top", kAlwaysOnTop);
  menu->actions().back()->setCheckable(true);
  menu->actions().back()->setChecked(m_bAlwaysOnTop);
  QMenu* winch = menu->addMenu("Winch Control Options");
  AddCommand(*winch, "Set Min && Max Shut Down Tension", kSetMinMaxTension);
  menu->addSeparator();
  AddCommand(*menu, "&About &Heftor...", kAbout);
  AddCommand(*menu, "E&xit", kExit);
  return menu;
}

void OCircularDlg::ShowContextMenu(QPoint globalPoint) {
  std::unique_ptr<QMenu> menu = BuildContextMenu(mapFromGlobal(globalPoint));
  const QSize size = menu->sizeHint();
  menu->exec(globalPoint - QPoint(size.width() / 2, 0));
}

void OCircularDlg::OnCommand(int id, int lParam) {
  const int gaugeCount = static_cast<int>(m_contents.gauges.size());
  if (id >= kFirstGauge && id < kFirstGauge + gaugeCount) {
    if (lParam == 0) {
      SelectGauge(id - kFirstGauge);
    }
    return;  // a right-button release opens the gauge's properties (with the dialogs)
  }
  switch (id) {
    case kZoom100:
      MoveTo(gauges::Zoom100(WindowRectNow(), m_baseRect));
      break;
    case kZoomIn:
      MoveTo(gauges::ZoomIn(WindowRectNow(), m_baseRect));
      break;
    case kZoomOut:
      if (const auto shrunk = gauges::ZoomOut(WindowRectNow(), m_baseRect)) {
        MoveTo(*shrunk);
      }
      break;
    case kResetPosition:
      MoveTo({256, 256, 768, 768});
      RecordWindowPosition();
      WriteGaugeFile();
      break;
    case kSaveGaugePosition:
      RecordWindowPosition();
      WriteGaugeFile();
      break;
    case kAlwaysOnTop:
      m_bAlwaysOnTop = !m_bAlwaysOnTop;
      SetTopMost();
      break;
    case kRestore:
      raise();
      activateWindow();
      break;
    case kStartTimer:
      OnStartTimer();
      break;
    case kStopTimer:
      OnStopTimer();
      break;
    case kSheaveAngle: {
      OSheaveAngle dialog(m_device.SheaveAngle(), m_device.Inline(), this);
      if (dialog.exec() == QDialog::Accepted) {
        m_device.ChangeSheave(dialog.Inline(), dialog.Angle());
      }
      break;
    }
    case kSetMinMaxTension: {
      CSetMaxMinTensDlg dialog({m_dMaxTension, m_dMinTension, m_dSliderRange}, this);
      if (dialog.exec() == QDialog::Accepted) {
        m_dMaxTension = dialog.GetValues().maximum;
        m_dMinTension = dialog.GetValues().minimum;
        m_dSliderRange = dialog.GetValues().sliderRange;
        update();
      }
      break;
    }
    case kAbout:
      OnAppAbout();
      break;
    case kExit:
    case kAppExit:
      OnExit();
      break;
    default:
      // The dialogs' commands (appearance, gauge list, transducers, sheave,
      // winch options, weight difference, maximum reset) come with the dialogs.
      OnCalibrationCommand(id, lParam);
      break;
  }
}

}  // namespace heftor

// The weight window's context menu and the commands of its own: the sheave
// angle and the winch options. Appearance and the transducer notices are in
// CircularDlgNotices.cpp.
#include <QAction>
#include <QMenu>

#include "Weight/CHeftorApp.h"
#include "Weight/ui/CSetMaxMinTensDlg.h"
#include "Weight/ui/OCircularDlg.h"
#include "Weight/ui/OSheaveAngle.h"

namespace heftor {

// When BuildSubGaugeMenu() returns a menu for the point, it is used alone; otherwise the window's
// own menu is built. The submenus made by addMenu() belong to that menu and are destroyed with it.
std::unique_ptr<QMenu> OCircularDlg::BuildContextMenu(QPoint clientPoint) {
  if (auto sub = BuildSubGaugeMenu(clientPoint)) {
    return sub;
  }
  auto menu = std::make_unique<QMenu>();
  menu->setTitle("Context");
  AddZoomMenu(*menu);
  AddGaugeScaleMenu(*menu);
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
  menu->addSeparator();
  AddCheckedCommand(*menu, "&Weight Diff", kWeightDiff);
  AddCommand(*menu, "&Reset Maximum", kResetMaximum);
  AddCheckedCommand(*menu, "Always on &top", kAlwaysOnTop);
  QMenu* winch = menu->addMenu("Winch Control Options");
  // The ampersand is doubled because a single one marks a shortcut letter; the entry reads "Set
  // Min & Max Shut Down Tension".
  AddCommand(*winch, "Set Min && Max Shut Down Tension", kSetMinMaxTension);
  menu->addSeparator();
  AddCommand(*menu, "&About &Heftor...", kAbout);
  AddCommand(*menu, "E&xit", kExit);
  return menu;
}

void OCircularDlg::AnswerProgramCommands() {
  for (int id : {kAppearance, kSelectLoadcell, kImportCalibration, kExportCalibration, kPreference,
                 kSetMinMaxTension}) {
    AnswerProgramCommand(id);
  }
  // The sheave angle belongs to the transducer kinds that read through a sheave.
  AnswerProgramCommand(kSheaveAngle, [this](korvane::CommandUpdate& update) {
    // Kinds 0, 4, 5 and 6 enable the command; 1, 2, 3 and 7 disable it. The kind is read when the
    // update is asked for, not when the answer is registered.
    update.Enable(m_nTransducerKind == 0 || (m_nTransducerKind >= 4 && m_nTransducerKind <= 6));
  });
}

// The device changes only on OK, and inline use and angle go over together in one call.
void OCircularDlg::OnSheaveAngle() {
  OSheaveAngle dialog(m_device.SheaveAngle(), m_device.Inline(), this);
  if (RunDialog(dialog) == QDialog::Accepted) m_device.ChangeSheave(dialog.Inline(), dialog.Angle());
}

// Cancel leaves the three values as they were. They live in members of this window and are written
// to no file here; update() schedules a repaint after the change.
void OCircularDlg::OnSetMinMaxTension() {
  CSetMaxMinTensDlg dialog({m_dMaxTension, m_dMinTension, m_dSliderRange}, this);
  if (RunDialog(dialog) != QDialog::Accepted) return;
  m_dMaxTension = dialog.GetValues().maximum;
  m_dMinTension = dialog.GetValues().minimum;
  m_dSliderRange = dialog.GetValues().sliderRange;
  update();
}

// Returns whether the command was handled. OnDialogCommand() is asked first and alone gets lParam;
// OnCalibrationCommand() runs only if that returned false, so an id known to both would go to the
// former.
bool OCircularDlg::OnProgramCommand(int id, int lParam) {
  switch (id) {
    case kSheaveAngle:
      OnSheaveAngle();
      return true;
    case kSetMinMaxTension:
      OnSetMinMaxTension();
      return true;
    default:
      // The dialogs' commands come with them; the rest are the gauge window's.
      return OnDialogCommand(id, lParam) || OnCalibrationCommand(id);
  }
}

}  // namespace heftor

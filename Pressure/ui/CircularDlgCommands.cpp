// The pressure window's context menu and its own commands: zoom and
// position in either mode, the marker, the gauge style, the user label and
// sub gauge, the sound settings, and the transducer commands.
#include <QAction>
#include <QMenu>

#include "Pressure/SoundPanel.h"
#include "Pressure/ui/CInterFaceDlg.h"
#include "Pressure/ui/OCircularDlg.h"
#include "gauges/framework/GaugeWindowGeometry.h"

namespace baromix {

// Digital mode has a menu of its own, whatever the point. In round mode BuildSubGaugeMenu() is
// asked first, and the full menu is built only when it returns null. The caller owns the result.
std::unique_ptr<QMenu> OCircularDlg::BuildContextMenu(QPoint clientPoint) {
  if (m_nWindowMode == PressureGaugeFile::kDigital) {
    return BuildDigitalMenu();
  }
  if (auto sub = BuildSubGaugeMenu(clientPoint)) {
    return sub;
  }
  auto menu = std::make_unique<QMenu>();
  menu->setTitle("Context");
  AddZoomMenu(*menu);
  AddGaugeScaleMenu(*menu);  // position 1, after "&Zoom"
  AddCommand(*menu, "Su&b Gauge...", kSubGauge);
  AddCommand(*menu, "Appearance...", kAppearance);
  AddCommand(*menu, "&Gauge Style...", kGaugeStyle);
  AddCommand(*menu, "Save Gauge Position...", kSaveGaugePosition);
  menu->addSeparator();
  AddTransducerItems(*menu);
  menu->addSeparator();
  AddCheckedCommand(*menu, "Pressure Diff", kPressureDiff);
  AddCommand(*menu, "&Reset Maximum", kResetMaximum);
  AddClosingItems(*menu);
  return menu;
}

void OCircularDlg::AddTransducerItems(QMenu& menu) {
  AddCommand(menu, "SelectTransducer...", kSelectTransducer);
  // The submenu is owned by menu and is deleted with it.
  QMenu* transfer = menu.addMenu("Import and Export");
  AddCommand(*transfer, "Import Calibration...", kImportCalibration);
  AddCommand(*transfer, "Export Calibration...", kExportCalibration);
}

void OCircularDlg::AddClosingItems(QMenu& menu) {
  AddCheckedCommand(menu, "Always on &top", kAlwaysOnTop);
  menu.addSeparator();
  AddCommand(menu, "&About &Baromix...", kAbout);
  AddCommand(menu, "E&xit", kExit);
}

void OCircularDlg::AnswerProgramCommands() {
  // Apart from the transducer commands, kResetPosition is carried out by RunZoomCommand() and the
  // others by RunLookCommand().
  for (int id :
       {kFont, kSounds, kSubGaugeToggle, kLogoSelect, kLogoScale, kResetMarker, kResetPosition, kGaugeStyle,
        kSelectTransducer, kUserLabel, kAppearance, kExportCalibration, kImportCalibration}) {
    AnswerProgramCommand(id);
  }
}

// The groups are tried in turn and the first to return true ends the search, so a group must
// return false for an id it does not handle. False from all three means the command was not taken.
bool OCircularDlg::OnProgramCommand(int id, int) {
  return RunZoomCommand(id) || RunTransducerCommand(id) || RunLookCommand(id);
}

// Works out the new rectangle from the window's present one and applies it once, after the switch.
// The two position commands return early because they do their own moving and saving.
bool OCircularDlg::RunZoomCommand(int id) {
  const bool digital = m_nWindowMode == PressureGaugeFile::kDigital;
  const gauges::WindowRect now = WindowRectNow();
  std::optional<gauges::WindowRect> next;
  switch (id) {
    case kZoom100:
      next = digital ? gauges::Digital100(now) : gauges::Zoom100(gauges::KeptOnScreen(now), BaseRect());
      break;
    case kZoomIn:
      // Stepwise zoom exists here for the digital read-out only; in round mode the id is passed on
      // as not handled.
      if (!digital) return false;
      next = gauges::DigitalZoomIn(now);
      break;
    case kZoomOut:
      if (!digital) return false;
      next = gauges::DigitalZoomOut(now);
      break;
    case kSaveGaugePosition:
      SavePosition();
      return true;
    case kResetPosition:
      ResetPosition();
      return true;
    default:
      return false;
  }
  // With no rectangle the window stays put, yet the command still counts as handled. Otherwise the
  // rectangle is also kept for the current mode, leaving the other mode's untouched.
  if (next) {
    MoveTo(*next);
    (digital ? m_displayRect : windowRect_) = *next;
    SetFullRedraw();
  }
  return true;
}

// Only the rectangle of the mode on screen takes the window's present place. It must be set before
// the position is recorded and the gauge file written.
void OCircularDlg::SavePosition() {
  if (m_nWindowMode == PressureGaugeFile::kRound) {
    windowRect_ = WindowRectNow();
  } else {
    m_displayRect = WindowRectNow();
  }
  RecordWindowPosition();
  WriteGaugeFile();
}

// Resets the rectangles of both modes, whichever is on screen, before the window is moved and the
// result recorded and written.
void OCircularDlg::ResetPosition() {
  windowRect_ = {256, 256, 768, 768};
  m_displayRect = {256, 256, 768, 512};
  m_savedDigitalRect = m_displayRect;
  MoveToModeRect();
  RecordWindowPosition();
  WriteGaugeFile();
}

bool OCircularDlg::RunLookCommand(int id) {
  switch (id) {
    case kResetMarker:
      // The window's flag and the face's marker are cleared together so that they agree, and the
      // background is then redrawn.
      markerSet_ = false;
      Face().SetMarker(false);
      RedrawBackground();
      return true;
    case kGaugeStyle:
      ChooseGaugeStyle();
      return true;
    case kUserLabel:
      // The window holds the setting and the face gets a copy, so both must change together.
      showUserLabel_ = !showUserLabel_;
      Face().SetShowUserLabel(showUserLabel_);
      SetFullRedraw();
      update();
      return true;
    case kSubGaugeToggle: {
      auto& style = Contents().mainStyle();
      // The style holds a number, not a bool: any non-zero value counts as shown. A 2 becomes 0,
      // and the next toggle makes it 1.
      style.showSubGauge = style.showSubGauge != 0 ? 0 : 1;
      Face().SetSubGaugeShown(style.showSubGauge != 0);
      SetFullRedraw();
      update();
      return true;
    }
    case kSounds:
      OpenSoundSettings();
      return true;
    case kAppearance:
      OnAppearance();
      return true;
    case kFont:
      ChooseFont();
      return true;
    case kLogoSelect:
      ChooseLogo();
      return true;
    case kLogoScale:
      ChooseLogoScale();
      return true;
    default:
      return false;
  }
}

void OCircularDlg::ChooseGaugeStyle() {
  CInterFaceDlg dialog(this);
  dialog.SetStyle(m_nWindowMode);
  // An accepted dialog can still carry a negative style, which leaves the mode alone. Of the
  // others, kDigital selects the read-out and any different value the round face.
  if (RunDialog(dialog) == QDialog::Accepted && dialog.Style() >= 0) {
    SetMode(dialog.Style() == PressureGaugeFile::kDigital ? PressureGaugeFile::kDigital
                                                          : PressureGaugeFile::kRound);
  }
}

void OCircularDlg::OpenSoundSettings() {
  // A top-most window could cover the sound panel, so the setting is dropped before the panel
  // starts. The flag changes first, then SetTopMost() is called; nothing here turns it on again
  // afterwards.
  if (AlwaysOnTop()) {
    alwaysOnTop_ = false;
    SetTopMost();
  }
  StartSoundPanel(m_app.SettingsKey());
}

}  // namespace baromix

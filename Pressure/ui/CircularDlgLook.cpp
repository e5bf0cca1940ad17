// The digital mode's context menu (the one that carries the look commands)
// and those commands: the read-out font, the logo file and its scale.
#include <QInputDialog>
#include <QMenu>

#include "Pressure/ui/OCircularDlg.h"
#include "gauges/framework/widgets/CPreviewFileDlg.h"
#include "gauges/framework/widgets/OMyFontDialog.h"

namespace baromix {

// The caller owns the menu through the returned pointer, while both submenus are its children and
// are destroyed with it. An entry added here does nothing until some command function answers its
// id.
std::unique_ptr<QMenu> OCircularDlg::BuildDigitalMenu() {
  auto menu = std::make_unique<QMenu>("Context");
  AddZoomMenu(*menu);
  AddGaugeScaleMenu(*menu);  // the round gauge's scale, appearance and sub gauge are set from here too
  AddCommand(*menu, "Appearance...", kAppearance);
  QMenu* sub = menu->addMenu("Sub Gauge");
  AddCommand(*sub, "&Edit...", kEditSubGauge);
  AddCommand(*menu, "&Gauge Style...", kGaugeStyle);
  AddTransducerItems(*menu);
  menu->addSeparator();
  AddCommand(*menu, "Set &Marker", kPressureDiff);
  AddCommand(*menu, "Reset Mar&ker", kResetMarker);
  AddCommand(*menu, "&Reset Maximum", kResetMaximum);
  AddCommand(*menu, "&Font...", kFont);
  AddCommand(*menu, "&Sounds...", kSounds);
  QMenu* logo = menu->addMenu("&Logo");
  AddCommand(*logo, "&Select", kLogoSelect);
  AddCommand(*logo, "S&cale", kLogoScale);
  AddCommand(*menu, "User Label", kUserLabel);
  AddCommand(*menu, "Su&bGauge", kSubGaugeToggle);
  AddCommand(*menu, "Save Gauge Position...", kSaveGaugePosition);
  AddCommand(*menu, "Reset Position...", kResetPosition);
  AddClosingItems(*menu);
  return menu;
}

// Edits the stored main style in place. ApplyStyleToFace then hands it to the face, and the redraw
// calls come last so that they draw with the new font and colour. A cancelled dialog leaves both
// untouched.
void OCircularDlg::ChooseFont() {
  gauges::GAUGESTYLE_T& style = Contents().mainStyle();
  const auto choice = gauges::RunNumberFontDialog(Runner(), style.numberFont, style.numberFontColor, this);
  if (!choice) {
    return;
  }
  style.numberFont = choice->font;
  style.numberFontColor = choice->colour;
  ApplyStyleToFace(style, MarkerSet());
  SetFullRedraw();
  RedrawBackground();
}

void OCircularDlg::ChooseLogo() {
  // Takes the whole style object, not just the GAUGESTYLE_T inside it, because LoadLogo belongs to
  // the outer one.
  gauges::OGaugeStyle& main = Contents().styles.at(Contents().mainStyleIndex);
  const std::optional<std::string> chosen = gauges::RunLogoFileDialog(
      main.style.logoFile, this, [this](QDialog& dialog) { return RunDialog(dialog); });
  // A missing value means cancelled; an empty string would still go on to LoadLogo.
  if (!chosen) return;
  main.LoadLogo(*chosen);
  ApplyStyleToFace(main.style, MarkerSet());
  SetFullRedraw();
  RedrawBackground();
}

void OCircularDlg::ChooseLogoScale() {
  gauges::GAUGESTYLE_T& style = Contents().mainStyle();
  QInputDialog dialog(this);
  dialog.setInputMode(QInputDialog::DoubleInput);
  dialog.setWindowTitle("Logo Scale");
  dialog.setLabelText("Scale:");
  dialog.setDoubleRange(0.01, 10.0);
  dialog.setDoubleDecimals(2);
  // Set after the range and the decimals, because the input clamps and rounds what it is given: a
  // stored 0 shows as 0.01 and 1.234 as 1.23, and OK then stores the value shown.
  dialog.setDoubleValue(style.logoScale);
  if (RunDialog(dialog) != QDialog::Accepted) {
    return;
  }
  style.logoScale = dialog.doubleValue();
  ApplyStyleToFace(style, MarkerSet());
  SetFullRedraw();
  RedrawBackground();
}

}  // namespace baromix

// The gauge window's gauge and appearance commands: the modeless gauge list,
// a gauge's and the sub gauge's properties, and the two appearance dialogs
// with their live apply and their revert on Cancel.
#include "gauges/framework/GaugeWindow.h"
#include "gauges/framework/OGaugeList.h"
#include "gauges/framework/widgets/CGaugeStyleDlg.h"
#include "gauges/framework/widgets/CGaugeStyleSubDlg.h"
#include "gauges/framework/widgets/OGaugePropDlg.h"

namespace gauges {

namespace {

void CopyPlacement(GAUGESTYLE_T& to, const GAUGESTYLE_T& from) {
  to.subGaugeScale = from.subGaugeScale;
  to.subGaugePosition = from.subGaugePosition;
  to.subGaugeAngle = from.subGaugeAngle;
}

}  // namespace

bool GaugeWindow::RunDialogCommand(int id, int lParam) {
  const GaugeCommandIds& commands = variant_.commands;
  if (id == commands.applyMainStyle) {
    ApplyMainStyle();
  } else if (id == commands.applySubStyle) {
    if (qobject_cast<CGaugeStyleSubDlg*>(appearanceDlg_)) {
      const GAUGESTYLE_T edited = appearanceDlg_->GetStyle();
      ApplySubStyle(edited, edited);
    }
  } else if (id == commands.gaugeListApply || id == commands.gaugeListClosed) {
    if (!gaugeListDlg_) return true;
    TakeGaugeList();
    if (id == commands.gaugeListClosed && lParam == 1) {
      if (alwaysOnTop_) SetTopMost();
      gaugeListDlg_ = nullptr;
    }
  } else {
    return false;
  }
  return true;
}

void GaugeWindow::OnEditGaugeList() {
  if (gaugeListDlg_) {
    gaugeListDlg_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    gaugeListDlg_->show();
    gaugeListDlg_->raise();
    return;
  }
  if (alwaysOnTop_) {
    // The list must come above the gauge: the gauge leaves the topmost band meanwhile.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (shown) show();
  }
  auto* dialog = new OGaugeListDlg(variant_);
  dialog->runDialog = Runner();
  dialog->SetGauges(contents_.gauges);
  dialog->SetCurrent(static_cast<int>(contents_.gaugeIndex));
  dialog->SetStyle(contents_.mainStyle());
  connect(dialog, &OGaugeListDlg::commandSent, this, [this](int id, int lParam) { OnCommand(id, lParam); });
  dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  dialog->show();
  dialog->List()->setFocus();
  gaugeListDlg_ = dialog;
}

void GaugeWindow::TakeGaugeList() {
  const int index = gaugeListDlg_->Current();
  std::vector<OGauge> gauges;
  gaugeListDlg_->GetGauges(gauges);
  // A list with no pick (every line deleted from under it) changes nothing.
  if (gauges.empty() || index < 0 || index >= static_cast<int>(gauges.size())) return;
  contents_.gauges = std::move(gauges);
  SelectGauge(index);
}

void GaugeWindow::CloseGaugeList() {
  if (gaugeListDlg_) {
    gaugeListDlg_->disconnect(this);
    delete gaugeListDlg_;
  }
}

void GaugeWindow::EditGauge(int index) {
  OGauge& gauge = contents_.gauges.at(static_cast<std::size_t>(index));
  OGaugePropDlg dialog(variant_, this);
  dialog.runDialog = Runner();
  dialog.SetGauge(gauge, true);
  dialog.SetStyle(contents_.mainStyle());
  if (RunDialog(dialog) != QDialog::Accepted) return;
  contents_.mainStyle() = dialog.Style();
  dialog.GetGauge(gauge);
  if (static_cast<std::size_t>(index) == contents_.gaugeIndex) {
    SelectGauge(index);  // applies, redraws and saves; another gauge is saved with a later save
  }
}

void GaugeWindow::OnEditSubGauge() {
  OGaugePropDlg dialog(variant_, this);
  dialog.runDialog = Runner();
  dialog.SetGauge(contents_.subGauge, false);
  dialog.SetStyle(contents_.subStyle());
  dialog.SetSubGaugeChecked(contents_.mainStyle().showSubGauge != 0);
  if (RunDialog(dialog) != QDialog::Accepted) return;
  contents_.subStyle() = dialog.Style();
  dialog.GetGauge(contents_.subGauge);
  face_.SubDial().SetGauge(contents_.subGauge);
  // The sub-gauge style's own flag decides, not the dialog's check box.
  face_.SetSubGaugeShown(contents_.subStyle().showSubGauge != 0);
  RecordWindowPosition();
  WriteGaugeFile();
  RedrawBackground();
}

void GaugeWindow::TakeMainStyle(const GAUGESTYLE_T& style, bool marker, bool loadLogo) {
  OGaugeStyle& main = contents_.styles.at(contents_.mainStyleIndex);
  main.style = style;
  if (loadLogo) main.LoadLogo(main.style.logoFile);
  ApplyStyleToFace(main.style, marker);
}

void GaugeWindow::ApplyMainStyle() {
  auto* dialog = qobject_cast<CGaugeStyleDlg*>(appearanceDlg_);
  if (!dialog) return;
  TakeMainStyle(dialog->GetStyle(), dialog->ShowDiff());
  RedrawBackground();
}

void GaugeWindow::OnAppearance() {
  CGaugeStyleDlg dialog(variant_, this);
  dialog.runDialog = Runner();
  const GAUGESTYLE_T opened = contents_.mainStyle();
  const bool openedMarker = markerSet_;
  dialog.SetStyle(opened);
  dialog.SetShowDiff(markerSet_);
  connect(&dialog, &StyleDialog::commandSent, this, [this](int id, int lParam) { OnCommand(id, lParam); });
  appearanceDlg_ = &dialog;
  const bool ok = RunDialog(dialog) == QDialog::Accepted;
  appearanceDlg_ = nullptr;
  if (!ok) {
    if (dialog.Changed() || markerSet_ != openedMarker) {
      // Back to the look and the marker the dialog opened with, logo bytes
      // and all; nothing is saved.
      TakeMainStyle(opened, openedMarker, false);
      RedrawBackground();
    }
    return;
  }
  TakeMainStyle(dialog.GetStyle(), markerSet_);
  userLabel_ = contents_.mainStyle().userLabel;
  showUserLabel_ = contents_.mainStyle().showUserLabel != 0;
  OnTitleChanged();
  RecordWindowPosition();
  WriteGaugeFile();
  RedrawBackground();
  if (dialog.SubGaugeRequested()) {
    OnCommand(kSubGaugeAppearance);
  }
}

void GaugeWindow::ApplySubStyle(const GAUGESTYLE_T& subStyle, const GAUGESTYLE_T& placement) {
  contents_.subStyle() = subStyle;
  // The sub dial's place and size live in the main style.
  CopyPlacement(contents_.mainStyle(), placement);
  face_.SetGauge(contents_.currentGauge());
  GAUGESTYLE_T shown = subStyle;
  CopyPlacement(shown, placement);
  face_.ApplySubStyle(shown);
  contents_.subGauge.ApplyStyle(subStyle);
  face_.SubDial().SetGauge(contents_.subGauge);
  RedrawBackground();
}

void GaugeWindow::OnSubGaugeAppearance() {
  CGaugeStyleSubDlg dialog(variant_, this);
  dialog.runDialog = Runner();
  const GAUGESTYLE_T opened = contents_.subStyle();
  const GAUGESTYLE_T openedPlacement = contents_.mainStyle();
  dialog.SetStyle(opened);
  dialog.SetPlacement(openedPlacement.subGaugeScale, openedPlacement.subGaugePosition,
                      openedPlacement.subGaugeAngle);
  connect(&dialog, &StyleDialog::commandSent, this, [this](int id, int lParam) { OnCommand(id, lParam); });
  appearanceDlg_ = &dialog;
  if (RunDialog(dialog) == QDialog::Accepted) {
    const GAUGESTYLE_T edited = dialog.GetStyle();
    ApplySubStyle(edited, edited);
  } else if (dialog.Changed()) {
    // The placement the dialog opened with comes back too, so the main style is as it was.
    ApplySubStyle(opened, openedPlacement);
  }
  appearanceDlg_ = nullptr;
}

}  // namespace gauges

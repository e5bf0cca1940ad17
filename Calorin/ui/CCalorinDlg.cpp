/*
 * Keeps a temperature read-out window in step with a measuring engine, a gauge file and a
 * calibration file. The constructor builds the controls, reads the gauge file into m_gauge, then
 * loads the calibration, and connects the engine's signal last; StartMeasuring sets the engine
 * running. The setting commands change the engine or m_gauge, refresh the screen and store the
 * result. Decimals and display unit live in the engine while the window runs and are copied back
 * into m_gauge just before it is written.
 */
#include "Calorin/ui/CCalorinDlg.h"

#include <QAction>
#include <QColorDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "Calorin/CCalorinApp.h"
#include "Calorin/ui/CCalibDlg.h"
#include "Calorin/ui/CommandIds.h"
#include "Calorin/ui/CountDialog.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"
#include "platform/text/Windows1252.h"
#include "shared/commands/CommandIds.h"
#include "shared/widgets/CBigText.h"
#include "shared/widgets/ProgramIcons.h"

namespace calorin {
namespace {

constexpr unsigned kWarning = platform::mb::OK | platform::mb::ICONEXCLAMATION;

// The lowest byte holds red, the next green, the third blue: 0x0080FF gives red 255, green 128 and
// blue 0. The top byte is ignored.
QColor FromColorRef(std::uint32_t ref) {
  return QColor(static_cast<int>(ref & 0xFF), static_cast<int>((ref >> 8) & 0xFF),
                static_cast<int>((ref >> 16) & 0xFF));
}

// Packs the bytes in the order FromColorRef unpacks them, so a colour survives the round trip;
// alpha is dropped.
std::uint32_t ToColorRef(const QColor& color) {
  return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8) |
         (static_cast<std::uint32_t>(color.blue()) << 16);
}

// Strips spaces only, so a leading tab stays. A text of nothing but spaces becomes empty, which
// makes ApplyCalibration fall back to kCaption.
std::string TrimLeadingBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

// A thermometer, for the window and the notification area.
}  // namespace

CCalorinDlg::CCalorinDlg(CCalorinApp& startup, std::string calibrationPath, QWidget* parent)
    : GaugeDialog(parent),
      m_startup(startup),
      m_strCalibrationPath(std::move(calibrationPath)),
      m_strGaugePath(startup.Copy().GaugePath()),
      m_engine(startup.Copy().instance) {
  setWindowTitle(kCaption);
  setWindowIcon(korvane::ProgramIcon(korvane::kTemperatureIcon));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setSizeGripEnabled(true);
  BuildWindow();
  const TemperatureGaugeFile::ReadResult read = TemperatureGaugeFile::Read(m_strGaugePath, m_gauge);
  // A missing file is handled like a read one: the frame is placed from whatever m_gauge then
  // holds. After other results only the size is used and the position is left alone.
  if (read == TemperatureGaugeFile::ReadResult::Read || read == TemperatureGaugeFile::ReadResult::Missing) {
    PlaceFrame(
        QRect(m_gauge.left, m_gauge.top, m_gauge.width, m_gauge.height));  // the frame's place, as stored
  } else {
    resize(m_gauge.width, m_gauge.height);
  }
  // The unit has to reach the engine before ShowUnitLabel, which asks the engine for it and not
  // m_gauge.
  m_engine.SetDisplayUnit(static_cast<std::uint32_t>(m_gauge.displayUnit));
  m_engine.SetDecimals(m_gauge.decimals);
  LoadCalibration();
  ApplyColors();
  ShowUnitLabel();
  // Needs m_strTitle, which LoadCalibration has set by way of ApplyCalibration.
  RegisterTitle();
  connect(&m_engine, &CalorinEngine::temperatureShown, this, &CCalorinDlg::OnTemperatureShown);
}

CCalorinDlg::~CCalorinDlg() = default;

void CCalorinDlg::BuildWindow() {
  m_pUnitLabel = new QLabel(this);
  QFont labelFont = m_pUnitLabel->font();
  labelFont.setPointSizeF(labelFont.pointSizeF() * 1.2);
  labelFont.setBold(true);
  m_pUnitLabel->setFont(labelFont);
  m_pReadOut = new CBigText(this);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(BuildMenu());
  layout->setContentsMargins(10, 4, 10, 10);
  layout->setSpacing(4);
  layout->addWidget(m_pUnitLabel);
  layout->addWidget(m_pReadOut, 1);
}

void CCalorinDlg::MapCommands() {
  Map(kCmdCalibrations, [this] { OnCalibrations(); });
  Map(kCmdDecimals, [this] { OnDecimals(); });
  Map(kCmdDamping, [this] { OnDamping(); });
  Map(kCmdFrontColor, [this] { OnFrontColor(); });
  Map(kCmdBackgroundColor, [this] { OnBackgroundColor(); });
  Map(kCmdSetWindowPosition, [this] { OnSetWindowPosition(); });
  Map(korvane::kCmdAppAbout, [this] { OnAbout(); });
  Map(kCmdMoveHome, [this] { OnMoveHome(); });
}

QMenuBar* CCalorinDlg::BuildMenu() {
  m_pActions = new korvane::CommandActions(m_router, this);
  MapCommands();
  korvane::CommandActions& actions = *m_pActions;
  actions.Add(kCmdCalibrations, "&Calibrations...");
  actions.Add(kCmdDecimals, "&Decimals...");
  actions.Add(kCmdDamping, "D&amping...");
  actions.Add(kCmdFrontColor, "&Front Color...");
  actions.Add(kCmdBackgroundColor, "&Background Color...");
  actions.Add(kCmdSetWindowPosition, "&Set Window Position");
  actions.Add(korvane::kCmdAppAbout, "&About Calorin...");
  auto* bar = new QMenuBar(this);
  actions.Fill(bar->addMenu("&Options"), {kCmdCalibrations, kCmdDecimals, kCmdDamping, kCmdFrontColor,
                                          kCmdBackgroundColor, kCmdSetWindowPosition});
  actions.Fill(bar->addMenu("&Help"), {korvane::kCmdAppAbout});
  // This action sits in no menu, so it is added to the window itself; otherwise its Ctrl+Backspace
  // shortcut would have no widget to work from.
  QAction* home = actions.Add(kCmdMoveHome, QString());
  home->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Backspace));
  addAction(home);
  return bar;
}

void CCalorinDlg::LoadCalibration() {
  korvane::CCalibCalorin calibration;
  calibration.ReadCalFile(m_strCalibrationPath);
  ApplyCalibration(calibration);
}

// Takes over the title even when the engine reports equal frequencies, so the window title follows
// the calibration in both cases.
void CCalorinDlg::ApplyCalibration(const korvane::CCalibCalorin& calibration) {
  if (m_engine.ApplyCalibration(calibration) == RtdCurve::ReadResult::EqualFrequencies) {
    platform::messageBox(
        "Two neighbouring points of the RTD curve file have the same frequency; the curve was "
        "not changed.",
        kWarning);
  }
  m_strTitle = TrimLeadingBlanks(calibration.m_strTitle);
  setWindowTitle(m_strTitle.empty() ? QString(kCaption) : platform::fromWindows1252(m_strTitle));
}

void CCalorinDlg::ApplyColors() {
  m_pReadOut->SetTextColor(FromColorRef(m_gauge.textColor));
  m_pReadOut->SetBackgroundColor(FromColorRef(m_gauge.backgroundColor));
}

void CCalorinDlg::ShowUnitLabel() {
  m_pUnitLabel->setText(platform::fromWindows1252(
      platform::formatC("Temperature (%s)", TemperatureUnitName(m_engine.DisplayUnit()).c_str())));
}

void CCalorinDlg::RegisterTitle() {
  m_startup.RegisterTitle(m_strCalibrationPath, m_strTitle);
  m_startup.PostCalibrationChanged();
}

void CCalorinDlg::StartMeasuring() {
  // Comes before the engine starts, so that the first temperature shown can already set the tool
  // tip.
  CreateTrayIcon(QString::fromStdString(m_startup.Copy().program));
  // The logger fills the raw blocks; without it every input reads 0.
  korvane::CEnumProcess processes;
  korvane::StartLoggerIfNeeded(processes, korvane::LaunchSuiteProgram, kLoggerCheckSource);
  m_engine.Start();
}

void CCalorinDlg::OnTemperatureShown(const QString& text) {
  m_pReadOut->SetText(text);
  if (Tray().HasIcon()) {
    Tray().SetToolTip(
        QString("%1\nTemp: %2%3")
            .arg(kCaption, text, platform::fromWindows1252(TemperatureUnitName(m_engine.DisplayUnit()))));
  }
}

void CCalorinDlg::OnCalibrations() {
  CCalibDlg dialog(this, m_strCalibrationPath, m_engine.Channel(), m_strTitle, m_engine.Type());
  if (dialog.exec() != QDialog::Accepted) {
    return;
  }
  // Renews m_strTitle, so it has to run before RegisterTitle passes that title on.
  ApplyCalibration(dialog.Calibration());
  m_startup.PostDeviceChanged();
  RegisterTitle();
}

void CCalorinDlg::OnDecimals() {
  CDecimalDlg dialog(this, m_engine.Decimals());
  if (dialog.exec() == QDialog::Accepted) {
    m_engine.SetDecimals(dialog.Value());
    // Redraws the current temperature at once instead of waiting for the engine's next signal.
    m_pReadOut->SetText(QString::fromStdString(m_engine.TemperatureText()));
    WriteGaugeFile();
  }
}

void CCalorinDlg::OnDamping() {
  CDampingDlg dialog(this, m_engine.Damping());
  if (dialog.exec() != QDialog::Accepted) {
    return;
  }
  m_engine.SetDamping(dialog.Value());
  // The count is kept with the calibration, where the logger reads it too.
  korvane::CCalibCalorin calibration;
  // Reads the file afresh so that the count is the one field changed here. If it cannot be read,
  // nothing is written, yet the engine keeps the new count for this run.
  if (calibration.ReadCalFile(m_strCalibrationPath)) {
    calibration.m_nDamping = m_engine.Damping();
    calibration.WriteFactoryCalFile(m_strCalibrationPath);
  }
  m_startup.PostDeviceChanged();
  RegisterTitle();
}

void CCalorinDlg::OnFrontColor() { PickColor(m_gauge.textColor); }

void CCalorinDlg::OnBackgroundColor() { PickColor(m_gauge.backgroundColor); }

// colorRef refers to a field of m_gauge, so assigning it is enough for ApplyColors and
// WriteGaugeFile to pick the colour up. A cancelled dialog returns an invalid colour and changes
// nothing.
void CCalorinDlg::PickColor(std::uint32_t& colorRef) {
  const QColor color = QColorDialog::getColor(FromColorRef(colorRef), this);
  if (color.isValid()) {
    colorRef = ToColorRef(color);
    ApplyColors();
    WriteGaugeFile();
  }
}

void CCalorinDlg::OnSetWindowPosition() { WriteGaugeFile(); }

void CCalorinDlg::OnMoveHome() {
  move(0, 0);
  WriteGaugeFile();
}

void CCalorinDlg::OnAbout() {
  platform::messageBox("Temperature Version 1.4", platform::mb::OK, "About Temperature");
}

void CCalorinDlg::CycleDisplayUnit() {
  m_engine.SetDisplayUnit(NextTemperatureUnit(m_engine.DisplayUnit()));
  ShowUnitLabel();
  m_pReadOut->SetText(QString::fromStdString(m_engine.TemperatureText()));
  WriteGaugeFile();
}

// Stores the outer frame, title bar included, because the constructor hands the stored rectangle
// to PlaceFrame; the inner geometry would not match it. The colours are already in m_gauge, since
// PickColor edits them there.
bool CCalorinDlg::WriteGaugeFile() {
  const QRect outer = frameGeometry();
  m_gauge.left = outer.left();
  m_gauge.top = outer.top();
  m_gauge.width = outer.width();
  m_gauge.height = outer.height();
  m_gauge.decimals = m_engine.Decimals();
  m_gauge.displayUnit = static_cast<std::int32_t>(m_engine.DisplayUnit());
  return TemperatureGaugeFile::Write(m_strGaugePath, m_gauge);
}

// The engine stops first, so the closing is posted only after Stop has returned.
void CCalorinDlg::OnShutdown() {
  m_engine.Stop();
  m_startup.PostGaugeClosed();
}

}  // namespace calorin

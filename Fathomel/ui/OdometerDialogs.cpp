/*
 * Lets the operator pick the odometer view's font, its style and its colours, and returns the
 * choices by value. Both dialogs load their controls in the constructor and keep no separate
 * result: the getters read the controls, so the caller must ask while the dialog still exists. In
 * the font dialog a live sample follows the face, weight and slant, and the odometer check box
 * decides whether the colour list can be used.
 */
#include "Fathomel/ui/OdometerDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>

#include "platform/text/Windows1252.h"
#include "shared/widgets/CColorComboEx.h"
#include "shared/widgets/ControlId.h"
#include "shared/widgets/DialogButtons.h"

namespace fathomel {
namespace {

// Weights from kBold up open as bold, but ChosenFont returns just these two values: 600 opens
// unchecked and comes back as 400, 900 comes back as 700.
constexpr std::int32_t kBold = 700;
constexpr std::int32_t kNormal = 400;

}  // namespace

OMyFontDialog::OMyFontDialog(const platform::LogFont& font, std::uint32_t color, bool odometerStyle,
                             QWidget* parent)
    : QDialog(parent), m_font(font) {
  setWindowTitle("Font");
  auto* layout = new QFormLayout(this);
  m_pFace = new QFontComboBox(this);
  m_pFace->setObjectName("face");
  // With no face name the combo box keeps its own default font.
  if (!font.faceName().empty()) m_pFace->setCurrentFont(QFont(platform::fromWindows1252(font.faceName())));
  m_pBold = new QCheckBox("Bold", this);
  m_pBold->setObjectName("bold");
  m_pBold->setChecked(font.lfWeight >= kBold);
  m_pItalic = new QCheckBox("Italic", this);
  m_pItalic->setObjectName("italic");
  m_pItalic->setChecked(font.lfItalic != 0);
  m_pColor = new korvane::CColorComboEx(this);
  m_pColor->setObjectName("color");
  m_pColor->SelectColor(color);
  m_pColorLabel = new QLabel("&Color:", this);
  m_pColorLabel->setBuddy(m_pColor);
  m_pOdometer = new QCheckBox("&Odometer", this);
  m_pOdometer->setObjectName("odometer");
  m_pOdometer->setChecked(odometerStyle);
  auto* sample = new QLabel("12345.88", this);
  sample->setObjectName("sample");
  layout->addRow("Font:", m_pFace);
  layout->addRow(m_pBold, m_pItalic);
  layout->addRow(m_pColorLabel, m_pColor);
  layout->addRow(m_pOdometer);
  layout->addRow(sample);
  layout->addRow(korvane::OkCancelButtons(this));
  // clicked reports only the operator's clicks, so the starting state needs the EnableColor call
  // at the end of the constructor.
  connect(m_pOdometer, &QCheckBox::clicked, this, &OMyFontDialog::EnableColor);
  const auto showSample = [this, sample] {
    QFont shown = m_pFace->currentFont();
    shown.setBold(m_pBold->isChecked());
    shown.setItalic(m_pItalic->isChecked());
    // The sample has a fixed pixel size, so it shows the face and style but not the height in use.
    shown.setPixelSize(24);
    sample->setFont(shown);
  };
  connect(m_pFace, &QFontComboBox::currentFontChanged, this, showSample);
  connect(m_pBold, &QCheckBox::toggled, this, showSample);
  connect(m_pItalic, &QCheckBox::toggled, this, showSample);
  // The signals were connected after the controls got their values, so the first sample has to be
  // drawn by hand.
  showSample();
  EnableColor();
}

// Disabling keeps the selected colour: Color still returns it, and it is there again when the
// plain style comes back.
void OMyFontDialog::EnableColor() {
  const bool plain = !m_pOdometer->isChecked();
  m_pColorLabel->setEnabled(plain);
  m_pColor->setEnabled(plain);
}

platform::LogFont OMyFontDialog::ChosenFont() const {
  // Starting from the font passed in carries over the fields the dialog does not edit, such as the
  // height.
  platform::LogFont chosen = m_font;
  // setFaceName keeps at most 31 characters and the terminator.
  chosen.setFaceName(platform::toWindows1252(m_pFace->currentFont().family()));
  chosen.lfWeight = m_pBold->isChecked() ? kBold : kNormal;
  chosen.lfItalic = m_pItalic->isChecked() ? 1 : 0;
  return chosen;
}

std::uint32_t OMyFontDialog::Color() const { return m_pColor->SelectedColor(); }
bool OMyFontDialog::IsOdometerStyle() const { return m_pOdometer->isChecked(); }

COdoColorsDlg::COdoColorsDlg(const std::array<std::uint32_t, 4>& colors, QWidget* parent) : QDialog(parent) {
  setWindowTitle("Odometer Colors");
  auto* layout = new QFormLayout(this);
  const char* labels[] = {"Depth Negative Color", "Depth Positive Color", "Speed Color", "Odo Color"};
  for (int k = 0; k < 4; ++k) {
    m_aryCombos[k] = new korvane::CColorComboEx(this);
    // The ids run with the array and the labels: index 0 is 1114 and index 3 is 1117. Colors
    // returns the same order, so a change to one list must be made in the others.
    korvane::WithControlId(m_aryCombos[k], 1114 + k);
    m_aryCombos[k]->SelectColor(colors[k]);
    layout->addRow(labels[k], m_aryCombos[k]);
  }
  layout->addRow(korvane::OkCancelButtons(this));
}

std::array<std::uint32_t, 4> COdoColorsDlg::Colors() const {
  std::array<std::uint32_t, 4> colors{};
  for (int k = 0; k < 4; ++k) colors[k] = m_aryCombos[k]->SelectedColor();
  return colors;
}

}  // namespace fathomel

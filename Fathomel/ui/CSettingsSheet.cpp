/*
 * Edits a copy of the encoder settings on tabbed pages and gives it back as a whole.
 * RunSettingsSheet first refreshes the reverse flags in the document's settings, then has the
 * given runner show the sheet, and copies the result back only on acceptance. OSelectEncoderDlg
 * stands apart and yields the id of the checked radio button.
 */
#include "Fathomel/ui/CSettingsSheet.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Fathomel/document/CKorvaneDoc.h"
#include "Fathomel/ui/SettingsPages.h"
#include "shared/widgets/DialogButtons.h"

namespace fathomel {

CSettingsSheet::CSettingsSheet(const EncoderSettings& settings, bool twoEncoders, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
  setWindowTitle("Fathomel Settings");
  auto* layout = new QVBoxLayout(this);
  m_pTabs = new QTabWidget(this);
  m_encoderPages.push_back(new OEncoderPage(m_settings.m_primary, m_pTabs));
  if (twoEncoders) m_encoderPages.push_back(new OEncoderPage(m_settings.m_secondary, m_pTabs));
  const char* captions[] = {"Primary", "Secondary"};
  // A single encoder page is captioned "Encoder"; the array's captions are used only when there
  // are two.
  for (std::size_t k = 0; k < m_encoderPages.size(); ++k) {
    m_pTabs->addTab(m_encoderPages[k], twoEncoders ? captions[k] : "Encoder");
  }
  m_pUnits = new OUnitsPage(m_settings.m_units, m_pTabs);
  m_pTabs->addTab(m_pUnits, "Units");
  m_pAlarms = new OAlarmsPage(m_settings.m_alarms, m_pTabs);
  m_pTabs->addTab(m_pAlarms, "Alarms");
  layout->addWidget(m_pTabs);
  layout->addWidget(korvane::OkCancelButtons(this));
}

void CSettingsSheet::OpenAt(int page) {
  switch (page) {
    case kPageEncoder:
      m_pTabs->setCurrentWidget(m_encoderPages.front());
      break;
    case kPageUnits:
      m_pTabs->setCurrentWidget(m_pUnits);
      break;
    case kPageAlarms:
      m_pTabs->setCurrentWidget(m_pAlarms);
      break;
    default:
      break;
  }
}

void CSettingsSheet::accept() {
  // The pages write into a scratch copy, so a refusal by a later page leaves m_settings as it was,
  // even though earlier pages have already been taken.
  EncoderSettings taken = m_settings;
  // Same order as m_encoderPages. With one encoder the loop stops after the primary, and the
  // secondary settings pass through unchanged.
  EncoderPageData* pages[] = {&taken.m_primary, &taken.m_secondary};
  for (std::size_t k = 0; k < m_encoderPages.size(); ++k) {
    if (!m_encoderPages[k]->TakeControls(*pages[k])) {
      m_pTabs->setCurrentWidget(m_encoderPages[k]);
      return;
    }
  }
  if (!m_pUnits->TakeControls(taken.m_units)) {
    m_pTabs->setCurrentWidget(m_pUnits);
    return;
  }
  if (!m_pAlarms->TakeControls(taken.m_alarms)) {
    m_pTabs->setCurrentWidget(m_pAlarms);
    return;
  }
  m_settings = taken;
  QDialog::accept();
}

bool RunSettingsSheet(CKorvaneDoc& doc, int page, const korvane::DialogRunner& run, QWidget* parent) {
  const bool twoEncoders = doc.Encoder().IsTwoEncoderBox();
  EncoderSettings& settings = doc.Settings();
  // The direction in use is held by the document, so it is copied into the settings before the
  // sheet takes its own copy of them.
  settings.m_primary.m_bReverse = doc.IsReversed(0) ? 1 : 0;
  if (twoEncoders) settings.m_secondary.m_bReverse = doc.IsReversed(1) ? 1 : 0;
  CSettingsSheet sheet(settings, twoEncoders, parent);
  sheet.OpenAt(page);
  if (run(sheet) != QDialog::Accepted) return false;
  // `settings` refers to the document's own settings, so this stores the new values before
  // OnSettingsAccepted works with them.
  settings = sheet.Settings();
  doc.OnSettingsAccepted();
  return true;
}

OSelectEncoderDlg::OSelectEncoderDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Select Encoder");
  auto* layout = new QVBoxLayout(this);
  auto* group = new QButtonGroup(this);
  group->setObjectName("encoder");
  const char* texts[] = {"&Primary Encoder", "&Secondary Encoder"};
  for (int k = 0; k < 2; ++k) {
    auto* radio = new QRadioButton(texts[k], this);
    radio->setObjectName(k == 0 ? "primaryEncoder" : "secondaryEncoder");
    // The id given here is what Choice() returns through checkedId().
    group->addButton(radio, k);
    layout->addWidget(radio);
  }
  layout->addWidget(korvane::OkCancelButtons(this));
}

int OSelectEncoderDlg::Choice() const { return findChild<QButtonGroup*>("encoder")->checkedId(); }

}  // namespace fathomel

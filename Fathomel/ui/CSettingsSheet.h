#pragma once
// "Fathomel Settings": the encoder page (two, captioned "Primary" and
// "Secondary", with a two-encoder box), the units page and the alarms page
// over a copy of the document's settings. OK takes every page; a page that
// refuses is shown and the sheet stays open. "Select Encoder" chooses the
// page the encoder record commands work on.

#include <QDialog>
#include <vector>

#include "Fathomel/settings/EncoderSettingsFile.h"
#include "shared/widgets/DialogRunner.h"

class QTabWidget;

namespace fathomel {

class CKorvaneDoc;
class OEncoderPage;
class OUnitsPage;
class OAlarmsPage;

// The sheet's pages by what they hold.
enum SettingsPage : int { kPageEncoder = 0, kPageUnits = 1, kPageAlarms = 2 };

class CSettingsSheet : public QDialog {
  Q_OBJECT

 public:
  CSettingsSheet(const EncoderSettings& settings, bool twoEncoders, QWidget* parent = nullptr);
  // Opens the sheet at `page` (SettingsPage; -1 leaves the first).
  void OpenAt(int page);
  const EncoderSettings& Settings() const { return m_settings; }
  QTabWidget* Tabs() const { return m_pTabs; }
  void accept() override;

 private:
  EncoderSettings m_settings;
  QTabWidget* m_pTabs;
  std::vector<OEncoderPage*> m_encoderPages;
  OUnitsPage* m_pUnits;
  OAlarmsPage* m_pAlarms;
};

// The settings command: the primary channel's reverse into its page, the
// sheet, and on OK the pages into the document, which saves and applies
// them. True on OK.
bool RunSettingsSheet(CKorvaneDoc& doc, int page, const korvane::DialogRunner& run, QWidget* parent);

// "Select Encoder": 0 primary, 1 secondary, -1 before a choice.
class OSelectEncoderDlg : public QDialog {
  Q_OBJECT

 public:
  explicit OSelectEncoderDlg(QWidget* parent = nullptr);
  int Choice() const;
};

}  // namespace fathomel

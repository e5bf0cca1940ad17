/*
 * Builds three small modal dialogs. The layout and time frame dialogs each keep their value in a
 * public member that changes only in accept, so after a cancel it still holds what the caller
 * gave. The graph settings dialog holds no value.
 */
#include "Scrivo/ui/GraphDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Scrivo/display/GraphPanes.h"
#include "platform/messagebox/Prompter.h"
#include "shared/widgets/DialogButtons.h"

namespace scrivo {

CLayoutDlg::CLayoutDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("160");
  setWindowTitle("Layout");
  auto* layout = new QVBoxLayout(this);
  const char* texts[2] = {"Vertical Mode", "Horizontal Mode"};
  for (int value = 0; value < 2; ++value) {
    m_choices[value] = new QRadioButton(texts[value], this);
    // A double click is delivered to the radio button and not to the dialog, so the dialog has to
    // watch each button.
    m_choices[value]->installEventFilter(this);
    layout->addWidget(m_choices[value]);
  }
  layout->addWidget(korvane::OkCancelButtons(this));
}

int CLayoutDlg::exec() {
  // In a new dialog a layout of -1 matches neither button. If none is picked, accept finds none
  // checked and the member stays -1.
  for (int value = 0; value < 2; ++value) m_choices[value]->setChecked(m_nLayout == value);
  return QDialog::exec();
}

void CLayoutDlg::accept() {
  for (int value = 0; value < 2; ++value) {
    if (m_choices[value]->isChecked()) m_nLayout = value;
  }
  QDialog::accept();
}

// A double click on a choice confirms it.
bool CLayoutDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (QRadioButton* choice : m_choices) {
      if (watched != choice) continue;
      // The choice is checked first because accept reads the buttons. Returning true then ends the
      // event here, so the button doesn't handle it as well.
      choice->setChecked(true);
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

CDlgTimeFrame::CDlgTimeFrame(int seconds, QWidget* parent) : QDialog(parent), m_nTimeFrame(seconds) {
  setObjectName("159");
  setWindowTitle("Graph Time Frame");
  auto* form = new QFormLayout(this);
  m_list = new QComboBox(this);
  // Entries are added in the order of the table, because accept uses the combo box index to look
  // up the seconds in that same table.
  for (const live::TimeFrameChoice& choice : live::TimeFrameChoices()) m_list->addItem(choice.text);
  m_list->setCurrentIndex(live::TimeFrameChoiceOf(seconds));
  form->addRow("Time Frame:", m_list);
  form->addRow(korvane::OkCancelButtons(this));
}

void CDlgTimeFrame::accept() {
  const int index = m_list->currentIndex();
  // Without a selection the dialog stays open after the message, and m_nTimeFrame keeps its value.
  if (index < 0) {
    platform::messageBox(kSelectTimeFrame, platform::mb::OK | platform::mb::ICONEXCLAMATION);
    return;
  }
  m_nTimeFrame = live::TimeFrameChoices()[static_cast<std::size_t>(index)].seconds;
  QDialog::accept();
}

CGraphSettingDlg::CGraphSettingDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("158");
  setWindowTitle("Graph Settings");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QListWidget(this));
  layout->addWidget(korvane::OkCancelButtons(this));
}

}  // namespace scrivo

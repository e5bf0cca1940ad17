/*
 * Builds the row of depth controls and turns both operator input and programmatic changes into one
 * command signal. Enter in a box, a click on the check box and the setters all go through Post,
 * which emits later from the event loop. The signal carries just the control's id, so a receiver
 * reads the value from the control itself; that is why the setters change the control before they
 * post.
 */
#include "Fathomel/ui/OMainDialogBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>

#include "platform/text/CLocaleText.h"
#include "shared/widgets/ControlId.h"

namespace fathomel {

namespace {

// The value is printed as given, with no conversion between units; a unit other than 1 gets the
// "m" suffix.
QString DepthText(double value, int unit) {
  return QString::fromStdString(platform::formatC(unit == 1 ? "%.2fft" : "%.2fm", value));
}

}  // namespace

OMainDialogBar::OMainDialogBar(bool tracking, const QString& spanText, QWidget* parent) : QWidget(parent) {
  setObjectName("OMainDialogBar");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(new QLabel("Primary:", this));
  m_pPrimary = MakeEdit(kCmdPrimaryDepth, 90);
  layout->addWidget(m_pPrimary);
  layout->addWidget(new QLabel("Secondary:", this));
  m_pSecondary = MakeEdit(kCmdSecondaryDepth, 90);
  layout->addWidget(m_pSecondary);
  m_pTracking = new QCheckBox("Tracking", this);
  korvane::WithControlId(m_pTracking, kCmdTracking);
  m_pTracking->setChecked(tracking);
  // clicked, unlike toggled, is not emitted by setChecked, so SetTracking's own Post does not
  // produce a second command.
  connect(m_pTracking, &QCheckBox::clicked, this, [this] { Post(kCmdTracking); });
  layout->addWidget(m_pTracking);
  layout->addWidget(new QLabel("View", this));
  m_pSpan = MakeEdit(kCmdTrackSpan, 60);
  m_pSpan->setText(spanText);
  layout->addWidget(m_pSpan);
  layout->addStretch(1);
}

QLineEdit* OMainDialogBar::MakeEdit(int id, int width) {
  auto* edit = new QLineEdit(this);
  korvane::WithControlId(edit, id);
  edit->setFixedWidth(width);
  connect(edit, &QLineEdit::returnPressed, this, [this, id] { Post(id); });
  return edit;
}

void OMainDialogBar::Post(int id) {
  // The queued call lets the caller finish before a receiver runs, and Qt drops it if the bar is
  // destroyed first.
  QMetaObject::invokeMethod(
      this, [this, id] { emit command(id); }, Qt::QueuedConnection);
}

void OMainDialogBar::SetPrimaryDepth(double value, int unit) {
  m_pPrimary->setText(DepthText(value, unit));
  Post(kCmdPrimaryDepth);
}

void OMainDialogBar::SetSecondaryDepth(double value, int unit) {
  m_pSecondary->setText(DepthText(value, unit));
  Post(kCmdSecondaryDepth);
}

void OMainDialogBar::SetPrimaryDepthMetres(double value) { SetPrimaryDepth(value, 0); }

void OMainDialogBar::SetTracking(bool on) {
  m_pTracking->setChecked(on);
  Post(kCmdTracking);
}

}  // namespace fathomel

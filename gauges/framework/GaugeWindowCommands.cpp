// The gauge window's menus and the commands both programs run alike: zoom,
// the gauge picks, the position, always on top, restore, the timer, the
// maximum and the marker, the gauge and sub gauge dialogs, About and the exit
// commands. The window is the target of its own commands: the menus run
// them through its router and show the state its update handlers give.
#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <functional>

#include "gauges/framework/GaugeWindow.h"
#include "gauges/framework/GaugeWindowGeometry.h"
#include "shared/widgets/ControlId.h"

namespace gauges {

namespace {

QString GaugeItemText(const std::string& name) {
  const auto end = name.find_last_not_of(' ');
  return QString::fromStdString(end == std::string::npos ? std::string() : name.substr(0, end + 1));
}

// A right-button release on a gauge item of the menu opens that gauge's
// properties (the command with lParam 1) in place of picking it: the menus
// close and `edit` posts the command, so its dialog runs after them.
class GaugeItemRightRelease : public QObject {
 public:
  GaugeItemRightRelease(QMenu* menu, int firstId, int count, std::function<void(int)> edit)
      : QObject(menu), menu_(menu), firstId_(firstId), count_(count), edit_(std::move(edit)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != menu_ || event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QAction* action =
        mouse->button() == Qt::RightButton ? menu_->actionAt(mouse->position().toPoint()) : nullptr;
    bool isNumber = false;
    const int id = action ? action->objectName().toInt(&isNumber) : 0;
    if (!isNumber || id < firstId_ || id >= firstId_ + count_) return false;
    for (QWidget* open = menu_; qobject_cast<QMenu*>(open) != nullptr; open = open->parentWidget())
      open->close();
    edit_(id);
    return true;
  }

 private:
  QMenu* menu_;
  int firstId_, count_;
  std::function<void(int)> edit_;
};

}  // namespace

QAction* GaugeWindow::AddCommand(QMenu& menu, const QString& text, int id) {
  QAction* action = menu.addAction(text);
  korvane::WithControlId(action, id);
  ApplyCommandState(*action);
  // A menu kept open between uses (the tray's) shows the state of each opening.
  connect(&menu, &QMenu::aboutToShow, action, [this, action] { ApplyCommandState(*action); });
  connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
  return action;
}

void GaugeWindow::AddCheckedCommand(QMenu& menu, const QString& text, int id) {
  QAction* action = AddCommand(menu, text, id);
  action->setCheckable(true);
  ApplyCommandState(*action);
}

void GaugeWindow::ApplyCommandState(QAction& action) const {
  const korvane::CommandUpdate state = CommandState(korvane::ControlIdOf(action));
  action.setEnabled(state.enabled);
  action.setVisible(state.visible);
  if (state.checked) {
    // A checked item takes a check mark; the others keep theirs plain.
    if (*state.checked) action.setCheckable(true);
    action.setChecked(*state.checked);
  }
  if (state.text) action.setText(*state.text);
}

void GaugeWindow::AnswerProgramCommand(int id, UpdateHandler update) {
  Map(
      id, [this, id] { OnProgramCommand(id, 0); }, std::move(update));
}

void GaugeWindow::MapCommonCommands() {
  router_.SetChain([this] { return std::vector<korvane::CommandTarget*>{this}; });
  Map(kZoom100, [this] { OnZoom100(); });
  Map(kZoomIn, [this] { OnZoomIn(); });
  Map(kZoomOut, [this] { OnZoomOut(); });
  Map(kSaveGaugePosition, [this] { OnSaveGaugePosition(); });
  Map(
      kAlwaysOnTop,
      [this] {
        alwaysOnTop_ = !alwaysOnTop_;
        SetTopMost();
      },
      [this](korvane::CommandUpdate& update) { update.SetCheck(alwaysOnTop_); });
  Map(kRestore, [this] { OnRestore(); });
  Map(kStartTimer, [this] { OnStartTimer(); });
  Map(kStopTimer, [this] { OnStopTimer(); });
  Map(kResetMaximum, [this] { OnResetMaximum(); });
  Map(
      kMarker, [this] { ToggleMarker(); },
      [this](korvane::CommandUpdate& update) { update.SetCheck(markerSet_); });
  Map(kAbout, [this] { OnAppAbout(); });
  Map(kExit, [this] { OnExit(); });
  Map(kAppExit, [this] { OnExit(); });
  Map(kEditGaugeList, [this] { OnEditGaugeList(); });
  Map(kSubGauge, [this] { OnEditSubGauge(); });
  Map(kEditSubGauge, [this] { OnEditSubGauge(); });
  Map(kSubGaugeAppearance, [this] { OnSubGaugeAppearance(); });
  MapRange(
      kFirstGauge, kLastGauge,
      [this](int id) {
        if (static_cast<std::size_t>(id - kFirstGauge) < contents_.gauges.size())
          SelectGauge(id - kFirstGauge);
      },
      [this](korvane::CommandUpdate& update) {
        const auto index = static_cast<std::size_t>(update.id - kFirstGauge);
        update.Enable(index < contents_.gauges.size());
        update.SetCheck(index == contents_.gaugeIndex);
      });
}

void GaugeWindow::AddZoomMenu(QMenu& menu) {
  QMenu* zoom = menu.addMenu("&Zoom");
  AddCommand(*zoom, "&100%", kZoom100);
  AddCommand(*zoom, "Zoom &Out\tCtrl+-", kZoomOut);
  AddCommand(*zoom, "Zoom &In\tCtrl++", kZoomIn);
}

void GaugeWindow::AddGaugeScaleMenu(QMenu& menu) {
  QMenu* scales = BuildGaugeScaleMenu().release();
  scales->setParent(&menu, scales->windowFlags());
  menu.addMenu(scales);
}

std::unique_ptr<QMenu> GaugeWindow::BuildGaugeScaleMenu() {
  auto menu = std::make_unique<QMenu>("Gauge &Scale");
  AddCommand(*menu, "&Edit...", kEditGaugeList);
  menu->addSeparator();
  for (std::size_t i = 0; i < contents_.gauges.size(); ++i) {
    AddCommand(*menu, GaugeItemText(contents_.gauges[i].name), kFirstGauge + static_cast<int>(i));
  }
  menu->installEventFilter(new GaugeItemRightRelease(
      menu.get(), kFirstGauge, static_cast<int>(contents_.gauges.size()), [this](int id) {
        QMetaObject::invokeMethod(
            this, [this, id] { OnCommand(id, 1); }, Qt::QueuedConnection);
      }));
  return menu;
}

std::unique_ptr<QMenu> GaugeWindow::BuildSubGaugeMenu(QPoint clientPoint) {
  const bool subShown = contents_.mainStyle().showSubGauge != 0;
  if (!subShown || !face_.SubDial().HitTest(clientPoint.x() - width() / 2, height() / 2 - clientPoint.y())) {
    return nullptr;
  }
  auto menu = std::make_unique<QMenu>();
  menu->setTitle("SubGauge");
  AddCommand(*menu, "&Edit...", kEditSubGauge);
  AddCommand(*menu, "Appearance...", kSubGaugeAppearance);
  return menu;
}

void GaugeWindow::ShowContextMenu(QPoint globalPoint) {
  std::unique_ptr<QMenu> menu = BuildContextMenu(mapFromGlobal(globalPoint));
  const QSize size = menu->sizeHint();
  menu->exec(globalPoint - QPoint(size.width() / 2, 0));
}

void GaugeWindow::OnCommand(int id, int lParam) {
  if (OnProgramCommand(id, lParam)) {
    return;
  }
  const int gaugeCount = static_cast<int>(contents_.gauges.size());
  if (lParam != 0 && id >= kFirstGauge && id < kFirstGauge + gaugeCount) {
    EditGauge(id - kFirstGauge);  // the right-button release on the item
    return;
  }
  if (id == traits_.resetPositionCommand) {
    MoveTo({256, 256, 768, 768});
    OnCommand(kSaveGaugePosition);
    return;
  }
  if (!RunDialogCommand(id, lParam)) {
    CommandTarget::Run(id);
  }
}

void GaugeWindow::ZoomTo(const WindowRect& rect) {
  MoveTo(rect);
  windowRect_ = rect;  // what a later save of the file records
}

void GaugeWindow::OnZoom100() { ZoomTo(Zoom100(WindowRectNow(), baseRect_)); }

void GaugeWindow::OnZoomIn() { ZoomTo(ZoomIn(WindowRectNow(), baseRect_)); }

void GaugeWindow::OnZoomOut() {
  if (const auto shrunk = ZoomOut(WindowRectNow(), baseRect_)) ZoomTo(*shrunk);
}

void GaugeWindow::OnSaveGaugePosition() {
  windowRect_ = WindowRectNow();
  RecordWindowPosition();
  WriteGaugeFile();
}

void GaugeWindow::OnRestore() {
  raise();
  activateWindow();
}

}  // namespace gauges

// The gauge window's menus and the commands both programs run alike: zoom,
// the gauge picks, the position, always on top, restore, the timer, the
// maximum and the marker, About and the exit commands.
#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <functional>

#include "gauges/framework/GaugeWindow.h"
#include "gauges/framework/GaugeWindowGeometry.h"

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

void GaugeWindow::AddCommand(QMenu& menu, const QString& text, int id) {
  QAction* action = menu.addAction(text);
  action->setObjectName(QString::number(id));
  connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
}

void GaugeWindow::AddCheckedCommand(QMenu& menu, const QString& text, int id, bool checked) {
  AddCommand(menu, text, id);
  menu.actions().back()->setCheckable(true);
  menu.actions().back()->setChecked(checked);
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
  QAction* current = menu->actions().at(static_cast<int>(contents_.gaugeIndex) + 2);
  current->setCheckable(true);
  current->setChecked(true);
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
  if (id >= kFirstGauge && id < kFirstGauge + gaugeCount) {
    if (lParam == 0) {
      SelectGauge(id - kFirstGauge);
    } else {
      EditGauge(id - kFirstGauge);  // the right-button release on the item
    }
    return;
  }
  if (id == traits_.resetPositionCommand) {
    MoveTo({256, 256, 768, 768});
    OnCommand(kSaveGaugePosition);
    return;
  }
  if (!RunDialogCommand(id, lParam)) {
    RunCommonCommand(id);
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

bool GaugeWindow::RunCommonCommand(int id) {
  switch (id) {
    case kZoom100:
      OnZoom100();
      return true;
    case kZoomIn:
      OnZoomIn();
      return true;
    case kZoomOut:
      OnZoomOut();
      return true;
    case kSaveGaugePosition:
      OnSaveGaugePosition();
      return true;
    case kAlwaysOnTop:
      alwaysOnTop_ = !alwaysOnTop_;
      SetTopMost();
      return true;
    case kRestore:
      OnRestore();
      return true;
    case kStartTimer:
      OnStartTimer();
      return true;
    case kStopTimer:
      OnStopTimer();
      return true;
    case kResetMaximum:
      OnResetMaximum();
      return true;
    case kMarker:
      ToggleMarker();
      return true;
    case kAbout:
      OnAppAbout();
      return true;
    case kExit:
    case kAppExit:
      OnExit();
      return true;
    default:
      return false;
  }
}

}  // namespace gauges

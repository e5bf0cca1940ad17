/*
 * Watches a window's drag and drop events and passes each dropped local file to the open callback.
 * Drags without a local file are left to the window's own handling.
 */
#include "KRReport/ui/FileDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace krreport {
namespace {

// Gives an empty list for null data or no URLs; in a mixed drop, URLs that are not local files are
// skipped.
QStringList LocalFiles(const QMimeData* mime) {
  QStringList files;
  if (mime == nullptr || !mime->hasUrls()) return files;
  for (const QUrl& url : mime->urls()) {
    if (url.isLocalFile()) files << QFileInfo(url.toLocalFile()).absoluteFilePath();
  }
  return files;
}

}  // namespace

// The window becomes the parent, so the filter is deleted with it.
FileDrop::FileDrop(QWidget* window, std::function<void(const QString&)> open)
    : QObject(window), m_open(std::move(open)) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    // Valid for both events, as Qt derives them from QDropEvent.
    auto* drag = static_cast<QDropEvent*>(event);
    if (LocalFiles(drag->mimeData()).isEmpty()) return false;
    drag->acceptProposedAction();
    return true;
  }
  if (event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    const QStringList files = LocalFiles(drop->mimeData());
    if (files.isEmpty()) return false;
    drop->acceptProposedAction();
    if (auto* window = qobject_cast<QWidget*>(watched)) window->activateWindow();
    for (const QString& file : files) m_open(file);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace krreport

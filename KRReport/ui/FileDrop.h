#pragma once
// Files dropped on a window are opened as files named on the command line.

#include <QObject>
#include <QStringList>
#include <functional>

class QWidget;

namespace krreport {

class FileDrop : public QObject {
  Q_OBJECT

 public:
  // Makes `window` take dropped files; `open` gets each local file's absolute path.
  FileDrop(QWidget* window, std::function<void(const QString&)> open);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(const QString&)> m_open;
};

}  // namespace krreport

#pragma once
// Helpers of the gauge dialog tests: typing into an edit as the keyboard does,
// the commands a dialog sends, and a picture of a dialog for a person to look at.

#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>
#include <utility>
#include <vector>

namespace gauges::test {

inline void Type(QLineEdit* edit, const QString& text) {
  edit->setText(text);
  emit edit->textEdited(text);
}

struct SentCommands {
  std::vector<std::pair<int, int>> sent;
  template <typename Dialog>
  explicit SentCommands(Dialog& dialog) {
    QObject::connect(&dialog, &Dialog::commandSent,
                     [this](int id, int lParam) { sent.emplace_back(id, lParam); });
  }
};

// Saves the dialog as it draws itself (offscreen) under screenshots/dialogs/ of the source tree.
inline QPixmap Screenshot(QWidget& dialog, const QString& name) {
  dialog.adjustSize();
  const QPixmap picture = dialog.grab();
  const QString folder = QStringLiteral(KORVANE_SOURCE_DIR) + "/screenshots/dialogs";
  QDir().mkpath(folder);
  picture.save(folder + "/" + name + ".png");
  return picture;
}

}  // namespace gauges::test

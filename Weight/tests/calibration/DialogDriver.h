#pragma once
// Drives modal dialogs from inside their own event loops: each step waits
// until its condition holds (usually "this dialog is the active modal
// one"), then acts. Steps run in order; a step's action may open a nested
// dialog, whose steps then run inside that loop.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace heftor::test {

class DialogDriver {
 public:
  using Condition = std::function<bool()>;
  using Action = std::function<void(QWidget*)>;

  DialogDriver() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
    timer_.start();
  }

  // Acts on the dialog named `id` once it is the active modal window.
  void OnDialog(const char* id, Action action) {
    const QString name(id);
    steps_.push_back({[name] {
                        QWidget* modal = QApplication::activeModalWidget();
                        return modal && modal->objectName() == name;
                      },
                      std::move(action)});
  }
  void When(Condition condition, Action action) {
    steps_.push_back({std::move(condition), std::move(action)});
  }

  bool Done() const { return steps_.empty() && running_ == 0; }
  // Runs the event loop until every step ran and `until` holds, or 20 s pass.
  bool RunUntil(const Condition& until) {
    QElapsedTimer clock;
    clock.start();
    while (!(Done() && until()) && clock.elapsed() < 20000)
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    return Done() && until();
  }

  static void Click(QWidget* dialog, const char* id) { dialog->findChild<QPushButton*>(id)->click(); }
  static void Type(QWidget* dialog, const char* id, const QString& text) {
    dialog->findChild<QLineEdit*>(id)->setText(text);
  }

 private:
  struct Entry {
    Condition condition;
    Action action;
  };

  // The action runs outside the timer's slot: Qt delivers no timer event to
  // a timer whose slot still runs, and the action may open a nested loop.
  void Step() {
    if (pending_ > 0 || steps_.empty() || !steps_.front().condition()) return;
    auto entry = std::make_shared<Entry>(std::move(steps_.front()));
    steps_.pop_front();
    ++running_;
    ++pending_;
    QTimer::singleShot(0, [this, entry] {
      --pending_;
      entry->action(QApplication::activeModalWidget());
      --running_;
    });
  }

  std::deque<Entry> steps_;
  int running_ = 0;  // actions started and not yet returned
  int pending_ = 0;  // of those, the ones not yet begun
  QTimer timer_;
};

}  // namespace heftor::test

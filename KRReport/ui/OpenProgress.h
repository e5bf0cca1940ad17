#pragma once
// A long read (an open's import, a refresh) off the window thread: the
// windows keep painting and the program answers signals while it runs. A
// progress bar with Cancel shows when the read takes longer than a moment;
// until the read ends no window but the bar takes input, so nothing closes or
// changes what is being read. Cancel, or a termination signal, stops the read
// at its next progress report (ReadCancelled).

#include <QString>
#include <functional>

#include "KRReport/files/RecordSource.h"

class QWidget;

namespace krreport {

class OpenProgress {
 public:
  using Work = std::function<void(const ReadProgress&)>;

  OpenProgress(QWidget* owner, QString label);
  // Returns once `work` has ended; an exception it threw is thrown here.
  void Run(const Work& work);

 private:
  QWidget* m_owner;
  QString m_label;
};

}  // namespace krreport

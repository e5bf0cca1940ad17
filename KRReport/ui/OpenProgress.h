#pragma once
// The progress bar of an open: it shows itself only when the read takes
// longer than a moment, and goes when the open ends.

#include <QProgressDialog>

#include "KRReport/files/RecordSource.h"

namespace krreport {

class OpenProgress {
 public:
  explicit OpenProgress(QWidget* owner);
  // What the read reports to.
  ReadProgress Callback();

 private:
  QProgressDialog m_dialog;
};

}  // namespace krreport

#pragma once
// "Sample Interval": the seconds per live sample as text; the caller formats and parses it.

#include "KRReport/ui/dialogs/SingleTextDialog.h"

namespace krreport {

class CDlgSampleInterval : public SingleTextDialog {
  Q_OBJECT

 public:
  explicit CDlgSampleInterval(QWidget* parent = nullptr);
};

}  // namespace krreport

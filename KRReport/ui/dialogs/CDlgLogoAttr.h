#pragma once
// "Adjust Logo Scale": the logo's scale as text; the caller formats and parses it.

#include "KRReport/ui/dialogs/SingleTextDialog.h"

namespace krreport {

class CDlgLogoAttr : public SingleTextDialog {
  Q_OBJECT

 public:
  explicit CDlgLogoAttr(QWidget* parent = nullptr);
};

}  // namespace krreport

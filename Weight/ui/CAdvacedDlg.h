#pragma once
// "Advanced": opens the two line tables. After the line sizes closed with OK
// it tells its owner, the gauge window, with command 33413 (a load-pin
// transducer reloads).

#include <QDialog>
#include <functional>
#include <string>
#include "Weight/ui/CommandIds.h"
#include "shared/widgets/DialogRunner.h"

namespace heftor {

class CAdvacedDlg : public QDialog {
  Q_OBJECT

 public:
  using OwnerCommand = std::function<void(int)>;

  CAdvacedDlg(std::string calibrationPath, OwnerCommand toOwner, QWidget* parent = nullptr);

  // Runs the two table dialogs; a test answers them without a nested loop.
  korvane::DialogRunner m_runDialog = korvane::ModalRunner();

  void OnInlineTension();
  void OnSlickCoefficients();

 private:
  std::string m_strPath;
  OwnerCommand m_toOwner;
};

}  // namespace heftor

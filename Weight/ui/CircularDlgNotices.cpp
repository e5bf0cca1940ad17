// The weight window's Appearance command and the notices its transducer
// dialogs send: a changed transducer, and an inline tension calibration.
#include "Weight/ui/OCircularDlg.h"
#include "shared/calibration/TransducerKind.h"

namespace heftor {

bool OCircularDlg::OnDialogCommand(int id, int lParam) {
  switch (id) {
    case kAppearance:
      OnAppearance();
      return true;
    case kTransducerChanged:
      OnTransducerChanged();
      return true;
    case kInlineTensionChanged:
      if (lParam == 1 && static_cast<std::uint32_t>(m_nTransducerKind) == korvane::kTransducerLoadPin) {
        OnTransducerChanged();
      }
      return true;
    default:
      return false;
  }
}

void OCircularDlg::OnTransducerChanged(bool notify) {
  LoadTransducer(notify);
  RedrawBackground();
}

}  // namespace heftor

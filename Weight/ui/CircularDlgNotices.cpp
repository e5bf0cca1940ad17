// The weight window's Appearance command and the notices its transducer
// dialogs send: a changed transducer, and an inline tension calibration.
#include "Weight/ui/OCircularDlg.h"

namespace heftor {

namespace {

constexpr int kInlineCalibrated = 33413;
constexpr std::int32_t kLoadPin = 2;

}  // namespace

bool OCircularDlg::OnDialogCommand(int id, int lParam) {
  switch (id) {
    case kAppearance:
      OnAppearance();
      return true;
    case kTransducerChanged:
      OnTransducerChanged();
      return true;
    case kInlineCalibrated:
      if (lParam == 1 && m_nTransducerKind == kLoadPin) OnTransducerChanged();
      return true;
    default:
      return false;
  }
}

void OCircularDlg::OnTransducerChanged() {
  LoadTransducer(true);
  RedrawBackground();
}

}  // namespace heftor

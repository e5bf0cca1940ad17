#include "shared/widgets/DialogRunner.h"

namespace korvane {
inline namespace widgets {

DialogRunner ModalRunner() {
  return [](QDialog& dialog) { return dialog.exec(); };
}

}  // namespace widgets
}  // namespace korvane

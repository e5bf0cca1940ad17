#pragma once
// The serial output in the logger's main dialog: fills the output hooks'
// serial steps (restart, the Serial Option command, stop and join). Call once
// from the dialog's constructor, before the hooks go to LoggerCore.

namespace scrivo {

class CScrivo3Dlg;
struct OutputHooks;

void AddSerialOutput(CScrivo3Dlg& dialog, OutputHooks& hooks);

}  // namespace scrivo

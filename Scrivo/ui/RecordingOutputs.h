#pragma once
// The raw and text recordings, their commands and dialogs, the recording
// folder's choice and clean-up, plugged into the main dialog's output hooks.
// Called by CScrivo3Dlg before it makes its LoggerCore; the recordings reach
// the core through the dialog once it is there.

#include "Scrivo/core/LoggerCore.h"

namespace scrivo {

class CScrivo3Dlg;

void AddRecordingOutputs(CScrivo3Dlg& dialog, OutputHooks& outputs);

}  // namespace scrivo

// The pressure window's transducer commands: the transducer changed (sent
// by the transducer dialog), the selection with its way to the calibration
// dialog, and the import and export of the program's list.
#include "Pressure/ui/CLoadCellSelectionDlg.h"
#include "Pressure/ui/CSelectionDlg.h"
#include "Pressure/ui/OCircularDlg.h"
#include "Pressure/ui/TransducerFileDialogs.h"

namespace baromix {

// Returns false for an id that is not a transducer command, so the caller can tell that it was not
// handled here.
bool OCircularDlg::RunTransducerCommand(int id) {
  switch (id) {
    case kTransducerChanged:
      ApplyTransducer();
      m_app.WriteDebugLine("Transducer Name:" + m_device.Name());
      return true;
    case kSelectTransducer:
      SelectTransducer();
      return true;
    case kImportCalibration:
      ImportCalibration();
      return true;
    case kExportCalibration:
      ExportCalibration();
      return true;
    default:
      return false;
  }
}

// The device reloads first, since the name given to the face is read back from it.
void OCircularDlg::ApplyTransducer() {
  m_device.LoadTransducer(true);
  Face().SetTransducerName(m_device.Name());
  SetFullRedraw();
  RedrawBackground();
}

void OCircularDlg::SelectTransducer() {
  CSelectionDlg selection(m_app.ApplicationName(), m_app.CalibrationPath(), this);
  if (RunDialog(selection) == QDialog::Accepted) {
    ApplyTransducer();
    // Follows ApplyTransducer because the registered title may be the device's name, which has
    // just changed.
    RegisterCalibration();
  } else if (selection.CalibrateRequested()) {
    CalibrateTransducers();
  }
}

void OCircularDlg::CalibrateTransducers() {
  // The dialog gets the window's command sink, so its Apply button reaches ApplyTransducer while
  // the dialog is still open.
  CLoadCellSelectionDlg dialog(m_app.ApplicationName(), m_app.CalibrationPath(), CommandSink(), this);
  dialog.GetPrompts().debugLine = [this](const std::string& line) { m_app.WriteDebugLine(line); };
  dialog.GetPrompts().runDialog = m_prompts.runDialog;
  dialog.LoadProgramCalFile();
  dialog.OnInitDialog();
  if (RunDialog(dialog) == QDialog::Accepted) {
    ApplyTransducer();
    RegisterCalibration();
  }
}

void OCircularDlg::ImportCalibration() {
  const std::string path = m_prompts.openCalibrationFile(this);
  if (path.empty()) {
    return;
  }
  // This dialog is never shown: it serves as reader and writer of the list, and its command sink
  // does nothing.
  CLoadCellSelectionDlg list(m_app.ApplicationName(), m_app.CalibrationPath(), [](int) {});
  // The program's list is saved only after the chosen file has been read, so an unreadable file
  // leaves it as it was.
  if (!list.ReadCalFile(path) || !list.SaveProgramCalFile()) {
    return;
  }
  ApplyTransducer();
  // With the user label on, the title does not depend on the transducer, so there is no new name
  // to register.
  if (!showUserLabel_) {
    RegisterCalibration();
  }
}

void OCircularDlg::ExportCalibration() {
  const std::string path = m_prompts.saveCalibrationFile(this);
  if (path.empty()) {
    return;
  }
  CLoadCellSelectionDlg list(m_app.ApplicationName(), m_app.CalibrationPath(), [](int) {});
  if (list.LoadProgramCalFile() && !list.WriteCalFile(path, false)) {
    ShowSaveFailed(path);
  }
}

}  // namespace baromix

// The gauge window's transducer commands: Select Loadcell (and the
// calibration it may ask for), Preference, and the calibration import and
// export. The reloads the transducer dialogs ask for are in CircularDlgNotices.cpp.
#include <QMetaObject>
#include <QTimer>

#include "Weight/CHeftorApp.h"
#include "Weight/ui/CAdvacedDlg.h"
#include "Weight/ui/CLoadCellSelectionDlg.h"
#include "Weight/ui/CSelectionDlg.h"
#include "Weight/ui/CalFileDialog.h"
#include "Weight/ui/OCircularDlg.h"

namespace heftor {

// Returns false for a command it doesn't know, so OnProgramCommand() can report it as unhandled.
bool OCircularDlg::OnCalibrationCommand(int id) {
  switch (id) {
    case kSelectLoadcell:
      OnSelectLoadcell();
      return true;
    case kPreference:
      OnPreference();
      return true;
    case kImportCalibration:
      OnImportCalibration();
      return true;
    case kExportCalibration:
      OnExportCalibration();
      return true;
    default:
      return false;
  }
}

void OCircularDlg::OnPreference() {
  // Commands from this dialog run at once, with 1 as second argument, unlike those of the
  // calibration context, which are queued.
  CAdvacedDlg dialog(
      m_app.GetCalibrationPath(), [this](int command) { OnCommand(command, 1); }, this);
  dialog.m_runDialog = Runner();
  RunDialog(dialog);
}

void OCircularDlg::OnSelectLoadcell() {
  CSelectionDlg dialog(m_app.GetCalibrationPath(), this);
  if (RunDialog(dialog) == QDialog::Accepted) {
    OnTransducerChanged(true);
    PublishTitle();
  } else if (dialog.CalibrateRequested()) {
    OnTransducerChanged(false);
    // Delayed so that this method returns and the selection dialog, a local, is gone before the
    // calibration dialog opens. With this window as context, the timer does nothing once the
    // window is destroyed.
    QTimer::singleShot(100, this, [this] { CalibrateTransducer(); });
  }
}

// The callbacks capture this, so the context must not outlive the window. The calibration path is
// asked for at each call rather than fixed here.
CalibrationContext OCircularDlg::MakeCalibrationContext() {
  CalibrationContext context;
  context.calibrationPath = [this] { return m_app.GetCalibrationPath(); };
  context.settingsKey = m_app.SettingsKey();
  context.toGauge = [this](int command) {
    // Queued: the command runs from the event loop, after the dialog's handler that sent it has
    // returned.
    QMetaObject::invokeMethod(
        this, [this, command] { OnCommand(command); }, Qt::QueuedConnection);
  };
  context.makeDevice = [this] {
    return std::make_unique<OWeightDevice>([this] { return m_app.GetCalibrationPath(); });
  };
  return context;
}

void OCircularDlg::CalibrateTransducer() {
  CLoadCellSelectionDlg dialog(MakeCalibrationContext(), this);
  dialog.m_runDialog = Runner();
  dialog.LoadCalibration();
  if (RunDialog(dialog) == QDialog::Accepted) {
    OnTransducerChanged(true);
    PublishTitle();
  }
}

void OCircularDlg::OnImportCalibration() {
  const std::string path = PickCalFile(this, CalFileMode::Open);
  if (path.empty()) return;
  korvane::CalFile source;
  // A foreign or damaged file has been reported; it never replaces the
  // program's own transducers by defaults.
  if (source.ReadCalFile(path, korvane::CalFile::Purpose::Import) == korvane::CalFile::ReadResult::Unusable)
    return;
  // The imported file takes the place of the program's own as a whole, unlike the transducer
  // dialog's import, which adds chosen transducers.
  source.WriteCalFile(m_app.GetCalibrationPath(), false);
  OnTransducerChanged(true);
  if (!showUserLabel_) PublishTitle();
}

void OCircularDlg::OnExportCalibration() {
  const std::string path = PickCalFile(this, CalFileMode::Save);
  if (path.empty()) return;
  // Exports what the program's calibration file holds, read anew, not what the window has in
  // memory.
  korvane::CalFile own;
  own.ReadCalFile(m_app.GetCalibrationPath());
  own.WriteCalFile(path, false);
}

}  // namespace heftor

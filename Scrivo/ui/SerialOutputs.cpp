#include "Scrivo/ui/SerialOutputs.h"

#include <QTimer>
#include <memory>
#include <vector>

#include "Scrivo/core/LoggerCore.h"
#include "Scrivo/serial/SerialOutput.h"
#include "Scrivo/ui/CScrivo3Dlg.h"
#include "Scrivo/ui/CSerialOptionDlg.h"

namespace scrivo {
namespace {

// The formatters' settings as they stand: the serial settings, the units and the job fields.
SerialFormat FormatNow(LoggerCore& core) {
  const SerialSettings& s = core.Settings().serial;
  SerialFormat format;
  format.m_arySerialItems = s.outputItems;
  format.m_cSerialSeparator = SerialSeparatorChar(s.separator);
  format.m_nSerialDateFormat = s.dateFormat;
  format.m_aryPasonCodes = s.pasonCodes;
  format.units = core.Units();
  format.factors = core.Factors();
  format.m_strHeaderNumber = core.m_strHeaderNumber;
  format.m_strHeaderWell = core.m_strHeaderWell;
  return format;
}

// Lives as long as the hooks that hold it; the thread is joined before the devices go.
class SerialOutputs {
 public:
  explicit SerialOutputs(CScrivo3Dlg& dialog) : m_dialog(dialog), m_output(Services(dialog, m_entries)) {
    // The units and job fields change on the user-interface thread; the
    // thread reads a copy that this timer renews there.
    m_formatTimer.setInterval(250);
    QObject::connect(&m_formatTimer, &QTimer::timeout, [this] { RenewFormat(); });
  }

  void RestartSerialOutput() {
    LoggerCore& core = m_dialog.Core();
    if (core.Settings().serial.outputOn == 0) {
      Stop();
      return;
    }
    // The thread samples into entries of its own, as the recording threads
    // do: the main timer updates the dialog's entries meanwhile.
    Stop();
    m_entries = core.Channels().m_aryDataSettings;
    RenewFormat();
    m_output.StartSerialThread(core.Settings().serial, core.DataType());
    m_formatTimer.start();
  }

  void OnSerialOption() {
    Stop();
    LoggerCore& core = m_dialog.Core();
    CSerialOptionDlg dialog(&m_dialog);
    dialog.SetSettings(core.Settings().serial);
    dialog.m_nDataType = core.DataType();
    dialog.m_bHasSelection = true;
    if (dialog.exec() == QDialog::Accepted) {
      core.Settings().serial = dialog.Settings();
      m_dialog.SaveSettings();
    }
    RestartSerialOutput();
  }

  void RequestStop() {
    m_formatTimer.stop();
    m_output.RequestStop();
  }
  void Join() { m_output.Join(); }

 private:
  static SerialOutput::Services Services(CScrivo3Dlg& dialog, std::vector<DATASETTINGS_T>& entries) {
    SerialOutput::Services services;
    services.eventLog = [&dialog](const std::string& text) { dialog.Core().Log(text); };
    services.takeSample = [&dialog, &entries](korvane::SampleRecord& record) {
      return TakeSample(dialog.Core().Engine(), entries, record);
    };
    return services;
  }
  void Stop() {
    RequestStop();
    Join();
  }
  void RenewFormat() {
    if (!m_dialog.Core().IsShutDown()) m_output.SetFormat(FormatNow(m_dialog.Core()));
  }

  CScrivo3Dlg& m_dialog;
  QTimer m_formatTimer;
  std::vector<DATASETTINGS_T> m_entries;  // the thread's own; set only while no thread runs
  SerialOutput m_output;
};

}  // namespace

void AddSerialOutput(CScrivo3Dlg& dialog, OutputHooks& hooks) {
  auto outputs = std::make_shared<SerialOutputs>(dialog);
  hooks.restartSerialOutput = [outputs] { outputs->RestartSerialOutput(); };
  hooks.serialOption = [outputs] { outputs->OnSerialOption(); };
  hooks.AddStop([outputs] { outputs->RequestStop(); });
  hooks.AddJoin([outputs] { outputs->Join(); });
}

}  // namespace scrivo

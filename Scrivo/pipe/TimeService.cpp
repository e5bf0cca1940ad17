/*
 * Both setters turn their value into one busctl call and return true only when busctl ends
 * normally with exit code 0. The call blocks its thread: up to five seconds for the answer, then
 * up to one more for a busctl that had to be killed.
 */
#include "Scrivo/pipe/TimeService.h"

#include <QLoggingCategory>
#include <QProcess>
#include <QStringList>

namespace scrivo {
namespace {

Q_LOGGING_CATEGORY(lcPipe, "korvane.pipe")

constexpr char kBusctl[] = "/usr/bin/busctl";

// One call of the time-date service; false (logged) when it is refused or missing.
bool CallTimedated(const QString& method, const QString& signature, const QStringList& arguments) {
  QProcess busctl;
  QStringList all{"call",
                  "org.freedesktop.timedate1",
                  "/org/freedesktop/timedate1",
                  "org.freedesktop.timedate1",
                  method,
                  signature};
  all += arguments;
  busctl.start(kBusctl, all);
  const bool done =
      busctl.waitForFinished(5000) && busctl.exitStatus() == QProcess::NormalExit && busctl.exitCode() == 0;
  if (!done) {
    // A busctl that could not start or was refused is already NotRunning; only one that outlived
    // the five seconds is killed, and it is waited for so that the QProcess is not destroyed with
    // its process still running.
    if (busctl.state() != QProcess::NotRunning) {
      busctl.kill();
      busctl.waitForFinished(1000);
    }
    qCWarning(lcPipe).noquote() << "the time-date service refused" << method << ":"
                                << QString::fromLocal8Bit(busctl.readAllStandardError()).trimmed();
  }
  return done;
}

}  // namespace

bool TimedatedTimeService::SetSystemTime(std::chrono::system_clock::time_point utc) {
  // SetTime takes microseconds since the epoch, so 1.5 seconds after it gives 1500000. The first
  // "false" makes this an absolute time, not an offset to the clock; the second asks for no
  // prompt.
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(utc.time_since_epoch()).count();
  return CallTimedated("SetTime", "xbb", {QString::number(micros), "false", "false"});
}

bool TimedatedTimeService::SetTimeZone(const std::string& zone) {
  if (zone.empty()) {
    qCWarning(lcPipe) << "time zone without a zone of the database not set";
    return false;
  }
  return CallTimedated("SetTimezone", "sb", {QString::fromStdString(zone), "false"});
}

}  // namespace scrivo

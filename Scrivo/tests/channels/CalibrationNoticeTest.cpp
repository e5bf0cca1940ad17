// Notices 100 and 101 sent from this process to a second one that hosts the
// logger's handlers over the channel list of data type 0 (the logger's main
// window stands in as a plain notice window there).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <filesystem>
#include <string>

#include "FakeDevice.h"
#include "Scrivo/channels/ChannelCalibration.h"
#include "platform/files/WindowsPath.h"
#include "platform/notices/NoticeReceiver.h"
#include "platform/notices/NoticeSender.h"
#include "platform/notices/NoticeWindow.h"
#include "shared/blocks/GaugeSlot.h"
#include "shared/calibration/CCalibrationTemplate.h"
#include "shared/process/WindowMessages.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/TestEnvironment.h"

namespace {

// The parent reads this output through a pipe, where stdio buffers whole blocks. Without the flush
// a line could stay in the buffer until the parent's ReadLine gives up.
void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Prints each device load, each label refresh (with the labels) and each
// notice handled.
class LoggingDevice : public scrivo::ODevice {
 public:
  explicit LoggingDevice(int kind) : kind_(kind) {}
  // Reports success without opening the file, so the calibration paths in these tests need not
  // exist.
  bool LoadCalibration() override {
    Say("load " + std::to_string(kind_) + " " + m_strCalFile);
    return true;
  }

 private:
  int kind_;
};

}  // namespace

// Runs in the second process, started with --child=calibrationNotices. The template is read and
// the devices are set up before "ready" is printed, so the start's load lines come ahead of it.
KORVANE_CHILD_ROLE(calibrationNotices) {
  scrivo::ChannelSettings settings({}, [](int kind) { return std::make_unique<LoggingDevice>(kind); });
  settings.BuildDevices();
  scrivo::ChannelCalibration calibration(settings, [&settings] {
    std::string labels = "labels";
    // Each label brings its own blank, even an empty one. Date and Time have empty labels, which
    // is why the expected line has three blanks before "Depth".
    for (const scrivo::DATASETTINGS_T& entry : settings.m_aryDataSettings) labels += " " + entry.strLabel;
    Say(labels);
  });
  calibration.ReadCalibrationTemplate();
  calibration.InitDevices();

  platform::NoticeReceiver receiver;
  platform::NoticeWindow window(receiver, "Scrivo");
  QObject::connect(&window, &platform::NoticeWindow::posted, [&](quint32 message, quint64 code, qint64 slot) {
    if (message != korvane::WM_GAUGE_NOTIFY) return;
    calibration.OnGaugeNotify(code, slot);
    // Printed after the handler returns, so a parent that has read this line has also received the
    // load and label lines of that notice and can look at the template.
    Say("handled " + std::to_string(code) + " " + std::to_string(slot));
  });
  // Comes after the window is built and connected; the tests wait for it before they post, or a
  // notice could arrive with nobody to take it.
  Say("ready");
  return QCoreApplication::exec();
}

namespace scrivo::test {
namespace {

std::filesystem::path TemplateFile() { return platform::nativePath(korvane::kCalibrationTemplateFile); }
std::string TemplateText() {
  const korvane::test::Bytes bytes = korvane::test::readBytes(TemplateFile());
  return std::string(bytes.begin(), bytes.end());
}
void WriteTemplate(const std::string& text) {
  korvane::test::writeBytes(TemplateFile(), korvane::test::Bytes(text.begin(), text.end()));
}

class CalibrationNotices : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(TemplateFile().parent_path());  // the suite's data root
    // Must happen before the child starts, because a template left by an earlier test would be
    // read there and change the loads.
    std::filesystem::remove(TemplateFile());
    // Standard error goes straight to the test's own output, so it cannot mix with the lines
    // parsed from standard output.
    child_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child_.start(QString::fromStdString(korvane::test::selfExecutable().string()),
                 {"--child=calibrationNotices"});
  }
  void TearDown() override {
    // The child sits in its event loop and is not asked to quit, so it is killed, then waited for
    // before the QProcess goes away.
    child_.kill();
    child_.waitForFinished();
  }

  // Gives an empty string after ten seconds without new output. LinesUntil takes that as the end,
  // so the child must not print blank lines.
  std::string ReadLine() {
    while (!child_.canReadLine()) {
      if (!child_.waitForReadyRead(10000)) return {};
    }
    return child_.readLine().trimmed().toStdString();
  }
  // Includes the awaited line. If it does not come, the lines read so far are returned and the
  // caller's comparison shows what is missing.
  std::vector<std::string> LinesUntil(const std::string& last) {
    std::vector<std::string> lines;
    for (std::string line = ReadLine(); !line.empty(); line = ReadLine()) {
      lines.push_back(line);
      if (line == last) break;
    }
    return lines;
  }
  bool Post(std::uint64_t code, std::int64_t slot) {
    return platform::postMessage(static_cast<pid_t>(child_.processId()), korvane::WM_GAUGE_NOTIFY, code,
                                 slot);
  }

  QProcess child_;
};

constexpr const char* kHeftorCal = "C:\\Vessikon\\Korvane\\Calibration\\Weight Indicator\\Heftor.cal";
constexpr const char* kBaromixCal = "C:\\Vessikon\\Korvane\\Calibration\\Pressure Indicator\\Baromix.cal";
constexpr const char* kCalorinCal = "C:\\Vessikon\\Korvane\\Calibration\\Calorin\\Calorin.cal";

TEST_F(CalibrationNotices, StartLoadsEveryDeviceAndWritesTheDefaultTemplate) {
  EXPECT_EQ(LinesUntil("ready"), (std::vector<std::string>{std::string("load 4 ") + kHeftorCal,
                                                           std::string("load 5 ") + kBaromixCal,
                                                           std::string("load 7 ") + kCalorinCal, "ready"}));
  EXPECT_EQ(TemplateText(), std::string("Heftor;") + kHeftorCal + ";Tension\r\n" + "Baromix;" + kBaromixCal +
                                ";Pressure\r\n" + "Calorin;" + kCalorinCal + ";Temperature\r\n");
}

TEST_F(CalibrationNotices, DeviceChangedReloadsThatChannelAndRewritesTheTemplate) {
  LinesUntil("ready");
  // The blank line and the indent are tolerated on reading and gone after the rewrite. Baromix
  // stays first as the one entry present; Heftor and Calorin follow with their defaults.
  WriteTemplate("\r\n  Baromix;D:\\cal\\new.cal;Standpipe\r\n");
  ASSERT_TRUE(Post(korvane::GN_DEVICE_CHANGED, korvane::kSlotBaromix));
  EXPECT_EQ(
      LinesUntil("handled 100 5"),
      (std::vector<std::string>{"load 5 D:\\cal\\new.cal",
                                "labels   Depth Speed Tension Standpipe Temperature", "handled 100 5"}));
  EXPECT_EQ(TemplateText(), std::string("Baromix;D:\\cal\\new.cal;Standpipe\r\n") + "Heftor;" + kHeftorCal +
                                ";Tension\r\n" + "Calorin;" + kCalorinCal + ";Temperature\r\n");
}

TEST_F(CalibrationNotices, CalibrationSetRefreshesOnlyTheLabels) {
  LinesUntil("ready");
  WriteTemplate("Calorin;D:\\cal\\t.cal;Bottom hole\r\n");
  // The template names a new file for Calorin as well, yet no "load 7" line is expected: this
  // notice takes over the label without a reload.
  ASSERT_TRUE(Post(korvane::GN_CALIBRATION_CHANGED, korvane::kSlotCalorin));
  EXPECT_EQ(LinesUntil("handled 101 7"),
            (std::vector<std::string>{"labels   Depth Speed Tension Pressure Bottom hole", "handled 101 7"}));
}

TEST_F(CalibrationNotices, ANoticeFromAProgramWithoutAChannelChangesNothing) {
  LinesUntil("ready");
  // Deliberately untidy: a rewrite would strip the blank line and indent, so equal text at the end
  // shows that the template was left alone.
  const std::string untouched = "\r\n  Baromix;D:\\cal\\new.cal;Standpipe\r\n";
  WriteTemplate(untouched);
  ASSERT_TRUE(Post(korvane::GN_DEVICE_CHANGED, korvane::kSlotRivulon));
  ASSERT_TRUE(Post(korvane::GN_CALIBRATION_CHANGED, korvane::kSlotBaromix2));
  // Waiting for the second notice covers both, as they are handled in the order posted.
  EXPECT_EQ(LinesUntil("handled 101 6"), (std::vector<std::string>{"handled 100 13", "handled 101 6"}));
  EXPECT_EQ(TemplateText(), untouched);
}

}  // namespace
}  // namespace scrivo::test

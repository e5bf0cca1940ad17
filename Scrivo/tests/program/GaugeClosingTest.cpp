// The logger's own closing of the flow meter and the temperature display,
// started from the real executables: both listen for its close notice.
#include <gtest/gtest.h>

#include <array>
#include <chrono>

#include "Scrivo/programs/SuiteProcesses.h"
#include "testsupport/Within.h"
#include "testsupport/WorldTest.h"

namespace scrivo {
namespace {

using namespace std::chrono_literals;

class GaugeClosing : public korvane::test::WorldTest {};

// The logger sees each running, and its WM_CLOSE ends it without the logger
// having to end it (a program it did not start is never ended).
TEST_F(GaugeClosing, FlowAndTemperatureProgramsCloseOnTheLoggersNotice) {
  SuiteProcesses processes(KORVANE_BIN_DIR);
  processes.SetTiming({100, 100ms, 200ms});  // a loaded machine may take a while to close a window
  for (const char* name : {"Rivulon", "Calorin"}) {
    SCOPED_TRACE(name);
    const std::optional<std::uint32_t> pid = processes.Start(name, "");
    ASSERT_TRUE(pid);
    const std::array<const char*, 1> names{name};
    ASSERT_TRUE(korvane::test::within(
        20s, [&] { return processes.AnyRunning(names) && FindProcessTopWindow(*pid).has_value(); }));
    EXPECT_TRUE(processes.Close(*pid, name, false));
    EXPECT_FALSE(processes.AnyRunning(names));
  }
}

}  // namespace
}  // namespace scrivo

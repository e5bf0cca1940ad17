// The suite pipe against real clients in this process: the data records,
// commands passed on to a depth panel (a child process named Fathomel),
// the time services, refused messages and the close with clients connected.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTimeZone>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "Scrivo/pipe/DepthPanelForward.h"
#include "Scrivo/pipe/PipeMessages.h"
#include "Scrivo/pipe/SuitePipeServer.h"
#include "Scrivo/pipe/TimeService.h"
#include "platform/notices/NoticeReceiver.h"
#include "platform/notices/NoticeWindow.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/EventLines.h"
#include "testsupport/NamedProgram.h"
#include "testsupport/TestEnvironment.h"

namespace scrivo {
namespace {

using korvane::test::EventLines;
using korvane::test::eventually;
using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// Stands in for the machine's clock and zone: it notes each request and reports success, so the
// server goes on to log it. The lock is there because the server calls it while the test thread is
// running.
struct FakeTimeService : TimeService {
  std::mutex lock;
  std::vector<std::chrono::system_clock::time_point> times;
  std::vector<std::string> zones;
  bool SetSystemTime(std::chrono::system_clock::time_point utc) override {
    std::lock_guard guard(lock);
    times.push_back(utc);
    return true;
  }
  bool SetTimeZone(const std::string& zone) override {
    std::lock_guard guard(lock);
    zones.push_back(zone);
    return true;
  }
};

// A message is an 8-byte header, code then body length, followed by the body. The length leaves
// out the header, so an 8-byte body makes 16 bytes on the pipe.
Bytes Message(std::uint32_t code, const Bytes& body) {
  korvane::test::ByteBuilder b;
  b.u32(code).u32(static_cast<std::uint32_t>(body.size())).raw(body);
  return b.bytes;
}

// A TIME_ZONE_INFORMATION: bias, names of 32 units, the two rules and biases.
Bytes ZoneMessage(std::int32_t bias, std::u16string_view name, const ZoneRule& standard,
                  std::int32_t daylightBias, const ZoneRule& daylight) {
  // The fields add up to 172 bytes: 4 for the bias, then twice 64 for a name, 16 for a rule and 4
  // for its own bias. With the header a zone message is 180 bytes.
  korvane::test::ByteBuilder zone;
  const auto name32 = [&zone](std::u16string_view text) {
    // Shorter names are filled with zeros and longer ones cut, so the fields behind the name keep
    // their offsets.
    for (std::size_t i = 0; i < 32; ++i) zone.u16(i < text.size() ? text[i] : 0);
  };
  const auto rule = [&zone](const ZoneRule& r) {
    // A rule is laid out as a SYSTEMTIME, with the day of the week before the day. The last two
    // units are seconds and milliseconds.
    zone.u16(r.year).u16(r.month).u16(r.dayOfWeek).u16(r.day).u16(r.hour).u16(r.minute).u16(0).u16(0);
  };
  zone.i32(bias);
  name32(name);
  rule(standard);
  zone.i32(0);
  name32(name);
  rule(daylight);
  zone.i32(daylightBias);
  return zone.bytes;
}

// Central European rules: summer time from the last Sunday of March, 02:00,
// to the last Sunday of October, 03:00.
constexpr ZoneRule kOctoberLastSunday{0, 10, 0, 5, 3, 0};
// With year 0 the rule recurs yearly: the day field then counts weeks, 5 meaning the last one in
// the month, and weekday 0 is Sunday. The hour is local time just before the switch.
constexpr ZoneRule kMarchLastSunday{0, 3, 0, 5, 2, 0};

// Seconds east of UTC that `zone` keeps at a UTC moment of this year.
int OffsetOn(const std::string& zone, int month, int day, int hour = 12) {
  const QDateTime at(QDate(QDate::currentDate().year(), month, day), QTime(hour, 0), Qt::UTC);
  return QTimeZone(QByteArray::fromStdString(zone)).offsetFromUtc(at);
}

// The server's callbacks point into this fixture, so a server must not outlive it. Each test keeps
// its server as a local, which ends first.
struct PipeFixture : ::testing::Test {
  EventLines events;
  FakeTimeService time;
  std::mutex forwardedLock;
  std::vector<std::pair<std::uint32_t, Bytes>> forwarded;
  // Atomic because records are filled while the test thread runs. The running count makes each
  // record differ from the one before.
  std::atomic<std::uint32_t> filled{0};

  PipeServices Services() {
    PipeServices s;
    s.eventLog = events.sink();
    s.timeService = &time;
    s.fillRecord = [this](korvane::SampleRecord& record) {
      record.SetCode(6);
      record.SetF64(32, static_cast<double>(++filled));
      return true;
    };
    s.forwardToDepthPanel = [this](std::uint32_t code, const Bytes& body) {
      std::lock_guard guard(forwardedLock);
      forwarded.emplace_back(code, body);
    };
    return s;
  }

  static std::unique_ptr<platform::PipeClient> Connect() {
    auto client = std::make_unique<platform::PipeClient>();
    // Opening is retried because the pipe may not exist yet when StartPipeServer returns. EXPECT
    // is used since ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(eventually([&] { return client->open(kSuitePipeName); }));
    return client;
  }
};

TEST_F(PipeFixture, AClientReceivesTheDataRecordAbout20TimesASecond) {
  SuitePipeServer server(Services());
  server.StartPipeServer();
  auto client = Connect();
  std::vector<std::uint8_t> message;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 6; ++i) {
    ASSERT_EQ(client->read(message, 2000ms), platform::PipeClient::ReadResult::Message);
    ASSERT_EQ(message.size(), 100u);
    std::uint32_t code = 0;
    std::memcpy(&code, message.data(), 4);
    EXPECT_EQ(code, 6u);
  }
  // Six records have five gaps of about 50 ms, so some 250 ms. The lower bound of 200 ms leaves
  // room for a first gap cut short.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);  // paced, not flooded
  EXPECT_EQ(events.count("Pipe is created!"), 1);
  EXPECT_EQ(events.count("Pipe cnnected!"), 1);
  client->close();
  // The server learns of the close on its own time, so the line and the connection count are
  // waited for.
  EXPECT_TRUE(eventually([&] { return events.count("Pipe closed!") == 1; }));
  EXPECT_TRUE(eventually([&] { return server.Connections() == 0; }));
}

TEST_F(PipeFixture, CommandsOfEveryFormAndSizeAreCheckedBeforeUse) {
  SuitePipeServer server(Services());
  server.StartPipeServer();
  auto client = Connect();
  const Bytes depth{0, 0, 0, 0, 0, 0x40, 0x8F, 0x40};  // 1000.0 m
  // The temporary message lives until the end of the full expression, so its data pointer holds
  // for the write.
  ASSERT_TRUE(client->write(Message(9, depth).data(), 16));
  const Bytes header = Message(10, depth);
  ASSERT_TRUE(client->write(header.data(), 8));  // the header, then the body as its own message
  ASSERT_TRUE(client->write(depth.data(), depth.size()));
  // 70008 bytes with the header, above the limit of 65536. The whole message must be dropped, or
  // its remainder would be read as the next header.
  const Bytes huge = Message(9, Bytes(70000, 0x55));
  ASSERT_TRUE(client->write(huge.data(), huge.size()));
  // The time needs a body of 16 bytes. The header correctly announces 15 here, so it is the size
  // required by the code that refuses it.
  ASSERT_TRUE(client->write(Message(26, Bytes(15, 0)).data(), 23));  // one byte short
  const Bytes shortLength = Message(9, depth);
  // The header announces 8 bytes but only 4 follow. Unlike a header sent alone, this is not
  // completed by the next message, which must be read as a new command.
  ASSERT_TRUE(client->write(shortLength.data(), 12));  // fewer bytes than announced
  korvane::test::ByteBuilder systemTime;
  systemTime.u16(2026).u16(12).u16(4).u16(17).u16(8).u16(30).u16(15).u16(250);
  ASSERT_TRUE(client->write(Message(26, systemTime.bytes).data(), 24));
  korvane::test::ByteBuilder zone;
  zone.i32(300);
  const std::u16string name = u"Eastern Standard Time";
  for (char16_t c : name) zone.u16(c);
  // 4 bytes of bias, 42 of name and 126 zeros make the 172. Both rules stay empty, so the zone
  // must be found by its name.
  zone.raw(Bytes(172 - 4 - 2 * name.size(), 0));
  ASSERT_TRUE(client->write(Message(27, zone.bytes).data(), 180));

  // This answers the last message sent. Once it is logged, the earlier ones have been dealt with
  // and the counts below are final.
  ASSERT_TRUE(eventually([&] { return events.count("Set time zone at: Eastern Standard Time") == 1; }));
  {
    std::lock_guard guard(forwardedLock);
    // Only the two well-formed depth commands arrive, the second joined from its two parts. The
    // oversized and the short message also carried code 9 and must not show up here.
    ASSERT_EQ(forwarded.size(), 2u);
    EXPECT_EQ(forwarded[0], (std::pair<std::uint32_t, Bytes>{9, depth}));
    EXPECT_EQ(forwarded[1], (std::pair<std::uint32_t, Bytes>{10, depth}));
  }
  EXPECT_EQ(events.count("controlCode: 9"), 1);
  EXPECT_EQ(events.count("controlCode: 10"), 1);
  EXPECT_EQ(events.count("Pipe message longer than 65536 bytes refused"), 1);
  ASSERT_EQ(time.times.size(), 1u);
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(time.times[0].time_since_epoch()).count(),
            1797496215250);  // 2026-12-17 08:30:15.250 UTC
  EXPECT_EQ(time.zones, std::vector<std::string>{"America/New_York"});
  // The connection still serves.
  std::vector<std::uint8_t> message;
  EXPECT_EQ(client->read(message, 2000ms), platform::PipeClient::ReadResult::Message);
  EXPECT_EQ(server.Connections(), 1u);
}

// A localised zone name is set from the message's bias and rules and logged
// under its own name, as a known name is.
TEST_F(PipeFixture, ALocalisedZoneNameSetsTheZoneOfItsRules) {
  SuitePipeServer server(Services());
  server.StartPipeServer();
  auto client = Connect();
  const Bytes zone =
      ZoneMessage(-60, u"Mitteleurop\u00E4ische Zeit", kOctoberLastSunday, -60, kMarchLastSunday);
  ASSERT_TRUE(client->write(Message(27, zone).data(), 180));
  // The name travels as UTF-16 and is logged in Windows-1252, where U+00E4 is the single byte E4.
  ASSERT_TRUE(eventually([&] { return events.count("Set time zone at: Mitteleurop\xE4ische Zeit") == 1; }));
  ASSERT_EQ(time.zones.size(), 1u);
  // Several zones share these rules, so the test checks how the chosen zone behaves and not which
  // name it has.
  const std::string set = time.zones[0];
  const int year = QDate::currentDate().year();
  // Summer time begins at 01:00 UTC on the last Sunday of March.
  QDate lastSunday(year, 3, 31);
  while (lastSunday.dayOfWeek() != 7) lastSunday = lastSunday.addDays(-1);
  const QTimeZone tz(QByteArray::fromStdString(set));
  // 02:00 local time at one hour east is 01:00 UTC, so one minute either side must show the offset
  // going from 3600 to 7200 seconds.
  EXPECT_EQ(tz.offsetFromUtc(QDateTime(lastSunday, QTime(0, 59), Qt::UTC)), 3600) << set;
  EXPECT_EQ(tz.offsetFromUtc(QDateTime(lastSunday, QTime(1, 1), Qt::UTC)), 7200) << set;
  EXPECT_EQ(events.count("Time zone not set: no zone for Mitteleurop\xE4ische Zeit"), 0);
}

TEST_F(PipeFixture, TwoClientsEndWhenTheServerStops) {
  SuitePipeServer server(Services());
  server.StartPipeServer();
  auto first = Connect();
  auto second = Connect();
  ASSERT_TRUE(eventually([&] { return server.Connections() == 2; }));
  const auto start = std::chrono::steady_clock::now();
  server.StopPipeServer();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  for (auto* client : {first.get(), second.get()}) {
    std::vector<std::uint8_t> message;
    platform::PipeClient::ReadResult result;
    // Records sent before the stop may still be waiting in the pipe. They are read off first, so
    // that the last result shows how the connection ended: closed, not timed out.
    while ((result = client->read(message, 1000ms)) == platform::PipeClient::ReadResult::Message) {
    }
    EXPECT_EQ(result, platform::PipeClient::ReadResult::Closed);
  }
  // Not waited for: both connections must have logged their end by now.
  EXPECT_EQ(events.count("Pipe closed!"), 2);
  EXPECT_FALSE(first->open(kSuitePipeName));
}

// Windows zone names become the region's zone with its daylight saving; the
// bias picks the region where one name covers several; unknown names fall
// back to the whole-hour bias.
TEST(PipeMessages, ZonesForWindowsZoneNames) {
  struct Case {
    const char* name;
    std::int32_t bias;
    const char* zone;
  } cases[] = {
      {"Eastern Standard Time", 300, "America/New_York"},
      {"W. Europe Standard Time", -60, "Europe/Berlin"},
      {"India Standard Time", -330, "Asia/Calcutta"},
      {"Cen. Australia Standard Time", -570, "Australia/Adelaide"},
      {"Not A Zone", 300, "Etc/GMT+5"},
  };
  for (const Case& c : cases) {
    TimeZoneInformation info;
    info.bias = c.bias;
    info.standardName = c.name;
    const std::string zone = ZoneNameFor(info);
    // The zone database has both spellings for the same zone, and which one comes back depends on
    // the data installed.
    if (std::string(c.zone) == "Asia/Calcutta") {
      EXPECT_TRUE(zone == "Asia/Calcutta" || zone == "Asia/Kolkata") << zone;
    } else {
      EXPECT_EQ(zone, c.zone) << c.name;
    }
  }
}

// A name the Windows table does not know (a localised or custom one) takes
// the zone database's zone that keeps the message's bias and rules.
TEST(PipeMessages, UnknownNamesTakeTheZoneOfTheirBiasAndRules) {
  struct Case {
    const char* what;
    std::u16string name;
    std::int32_t bias;
    ZoneRule standard;
    std::int32_t daylightBias;
    ZoneRule daylight;
    // Offsets are seconds east while biases are minutes west. The southern row has -570, so 34200
    // in July, and its daylight bias of -60 adds 3600 in January, giving 37800.
    int january, july;  // offsets in seconds; january 1 for no zone
  } cases[] = {
      {"German", u"Mitteleurop\u00E4ische Zeit", -60, kOctoberLastSunday, -60, kMarchLastSunday, 3600, 7200},
      {"Spanish", u"Hora est\u00E1ndar romance", -60, kOctoberLastSunday, -60, kMarchLastSunday, 3600, 7200},
      {"southern",
       u"Hora est\u00E1ndar de Australia central",
       -570,
       {0, 4, 0, 1, 3, 0},
       -60,
       {0, 10, 0, 1, 2, 0},
       37800,
       34200},
      {"no daylight, half hour", u"Hora est\u00E1ndar de la India", -330, {}, 0, {}, 19800, 19800},
      {"no daylight, whole hour", u"Zona propia", 300, {}, 0, {}, -18000, -18000},
      {"rules that no zone keeps", u"Zona propia", -60, {0, 9, 2, 2, 5, 17}, -60, {0, 5, 2, 2, 5, 17}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fields go through the byte layout and the parser, so a field read at a wrong offset
    // shows up here too.
    const TimeZoneInformation info =
        ParseTimeZoneInformation(ZoneMessage(c.bias, c.name, c.standard, c.daylightBias, c.daylight));
    EXPECT_EQ(info.bias, c.bias);
    const std::string zone = ZoneNameFor(info);
    if (c.january == 1) {
      // The last row has a whole-hour bias, yet must not fall back to a fixed zone: its daylight
      // rules would be lost without notice.
      EXPECT_EQ(zone, "");
      continue;
    }
    ASSERT_FALSE(zone.empty());
    // The middle of January and of July lie on opposite sides of the switches in both hemispheres.
    EXPECT_EQ(OffsetOn(zone, 1, 15), c.january) << zone;
    EXPECT_EQ(OffsetOn(zone, 7, 15), c.july) << zone;
  }
}

// The Etc names count hours west as positive, the same sense as the bias, so -60 becomes GMT-1.
// 330 is no whole hour and 1440 is a full day, beyond the zones there are; both give an empty
// name.
TEST(PipeMessages, ZonesForWholeHourBiasesOnly) {
  EXPECT_EQ(ZoneNameForBias(0), "Etc/GMT");
  EXPECT_EQ(ZoneNameForBias(-60), "Etc/GMT-1");
  EXPECT_EQ(ZoneNameForBias(330), "");
  EXPECT_EQ(ZoneNameForBias(24 * 60), "");
}

// A depth panel: prints what each WM_COPYDATA brings.
KORVANE_CHILD_ROLE(depth_panel) {
  platform::NoticeReceiver receiver;
  platform::NoticeWindow window(receiver, "Fathomel");
  window.setCopyDataHandler([](const platform::CopyDataBlock& block) -> std::int64_t {
    std::printf("%llu", static_cast<unsigned long long>(block.dwData));
    for (std::uint8_t b : block.data) std::printf(" %02x", b);
    std::printf("\n");
    // Output to a pipe is buffered in blocks, so it is flushed for the parent to see it at once.
    std::fflush(stdout);
    QCoreApplication::exit(0);
    return 1;
  });
  // Printed only when the window and its handler are in place, so the parent cannot send too
  // early.
  std::puts("ready");
  std::fflush(stdout);
  return QCoreApplication::exec();
}

TEST(DepthPanelForward, ReachesTheWindowsOfARunningDepthPanelByteExact) {
  QProcess panel;
  panel.start(QString::fromStdString(korvane::test::programNamed("Fathomel").string()),
              {"--child=depth_panel"});
  ASSERT_TRUE(panel.waitForReadyRead(10000));
  ASSERT_EQ(panel.readLine().trimmed(), "ready");
  // Code 9 travels as dwData and the body alone as the data, without the pipe's 8-byte header. The
  // bytes are the double 1000.0, lowest byte first, and must come out in the same order.
  MakeDepthPanelForward({})(9, Bytes{0, 0, 0, 0, 0, 0x40, 0x8F, 0x40});
  ASSERT_TRUE(panel.waitForFinished(10000));
  EXPECT_EQ(panel.readAll().trimmed(), "9 00 00 00 00 00 40 8f 40");
}

}  // namespace
}  // namespace scrivo

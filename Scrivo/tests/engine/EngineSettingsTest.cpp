/*
 * Checks how the engine's ranges and averaging times are stored in and loaded from the settings
 * file. A helper builds the expected bytes by hand, independently of the engine's own Serialize,
 * which is then compared with them or fed from them. Loading is tested with lists of other
 * lengths, another version, values out of range and damaged data.
 */
#include <cstring>

#include "EngineFixture.h"
#include "Scrivo/acquisition/AnalogRange.h"
#include "platform/files/Archive.h"

namespace scrivo::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low byte first, whatever the byte order of the machine running the test.
void u32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void f64(Bytes& b, double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, 8);
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// An engine section as the settings file holds it, after `lead` bytes of
// other fields: end, version, the range list, the time list, then `tail`.
Bytes section(std::size_t lead, std::uint32_t version, const std::vector<std::uint32_t>& ranges,
              const std::vector<double>& times, std::size_t tail = 0) {
  // The end position is known only when everything is appended, so a zero holds its place and is
  // overwritten last. It counts from the start of the buffer: 2 lead bytes with four ranges and
  // four times give 2 + 12 + 16 + 4 + 32 = 66.
  Bytes b(lead, 0xEE);
  const std::size_t endAt = b.size();
  u32(b, 0);
  u32(b, version);
  u32(b, static_cast<std::uint32_t>(ranges.size()));
  for (std::uint32_t r : ranges) u32(b, r);
  u32(b, static_cast<std::uint32_t>(times.size()));
  for (double t : times) f64(b, t);
  b.insert(b.end(), tail, 0x77);
  const auto end = static_cast<std::uint32_t>(b.size());
  std::memcpy(b.data() + endAt, &end, 4);
  return b;
}

TEST(EngineSettings, TheSectionIsWrittenAsTheSettingsFileHoldsIt) {
  OSharedData engine;
  engine.SetAveragingTimes({0.5, 1.0, 2.0, 30.0});
  const Bytes request{0, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0};  // channel 1, range 3
  engine.OnCopyData("Ringmar", request.data(), request.size());
  platform::Archive out = platform::Archive::forStoring();
  out.write<std::uint16_t>(0xEEEE);  // the section's end position is absolute
  engine.Serialize(out);
  EXPECT_EQ(out.bytes(), section(2, 1, {0, 3, 0, 0}, {0.5, 1.0, 2.0, 30.0}));
}

TEST(EngineSettings, LoadingTakesFourOfEachListAndSkipsToTheSectionEnd) {
  struct Case {
    const char* what;
    std::size_t lead;
    Bytes bytes;
    std::array<std::uint32_t, 4> ranges;
    std::array<double, 4> times;
  };
  // A NaN time is refused and the default of 1.0 stays, whereas 1e9 is cut to 3600 and -1 is taken
  // as it is. Refused range indexes leave their channels at 0.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"plain", 3, section(3, 1, {1, 2, 3, 0}, {0.1, 0.2, 0.3, 0.4}), {1, 2, 3, 0}, {0.1, 0.2, 0.3, 0.4}},
      {"longer lists and fields of a newer writer",
       0,
       section(0, 1, {3, 3, 3, 3, 1, 1}, {2, 2, 2, 2, 9}, 12),
       {3, 3, 3, 3},
       {2, 2, 2, 2}},
      {"shorter lists keep the rest", 0, section(0, 1, {2}, {4.0, 5.0}), {2, 0, 0, 0}, {4.0, 5.0, 1.0, 1.0}},
      {"version 0 holds no fields", 0, section(0, 0, {3, 3, 3, 3}, {9, 9, 9, 9}), {0, 0, 0, 0}, {1, 1, 1, 1}},
      {"values out of range are refused or clamped",
       0,
       section(0, 1, {7, 1, 0xFFFFFFFF, 2}, {nan, 1e9, -1, 0.5}),
       {0, 1, 0, 2},
       {1.0, 3600.0, -1, 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OSharedData engine;
    platform::Archive in = platform::Archive::forLoading(c.bytes);
    // Loading starts behind the lead bytes, while the end position inside the section still counts
    // from the start of the file.
    in.seek(c.lead);
    engine.Serialize(in);
    // The position must be at the section's end even if fields were skipped, since whatever
    // follows in the file is read from there.
    EXPECT_EQ(in.position(), c.bytes.size());
    EXPECT_EQ(engine.Ranges(), c.ranges);
    EXPECT_EQ(engine.AveragingTimes(), c.times);
    // Loading must recompute the factors too, or the samples would be scaled for the former
    // ranges.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(engine.Factors()[i], RangeFactor(c.ranges[i]));
  }
}

TEST(EngineSettings, ADamagedSectionChangesNothing) {
  const Bytes good = section(0, 1, {1, 1, 1, 1}, {2, 2, 2, 2});
  // The whole section is 64 bytes; without its last 3 the final time is cut short and the end
  // position lies past the data.
  std::vector<Bytes> damaged{Bytes(good.begin(), good.end() - 3), section(0, 1, {1, 1, 1, 1}, {2, 2, 2, 2})};
  std::uint32_t huge = 0x40000000;  // a range count far past the end
  // Offset 8 is the range count, behind the end position and the version. At 4 bytes per entry
  // this count needs 2^32 bytes, which would wrap to 0 in 32-bit arithmetic.
  std::memcpy(damaged[1].data() + 8, &huge, 4);
  for (const Bytes& bytes : damaged) {
    OSharedData engine;
    // These times differ from the defaults and from the section's, so the check below notices a
    // reset as well as a half-finished load.
    engine.SetAveragingTimes({0.5, 0.5, 0.5, 0.5});
    platform::Archive in = platform::Archive::forLoading(bytes);
    EXPECT_THROW(engine.Serialize(in), platform::ArchiveError);
    EXPECT_EQ(engine.Ranges(), (std::array<std::uint32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(engine.AveragingTimes(), (std::array<double, 4>{0.5, 0.5, 0.5, 0.5}));
  }
}

}  // namespace
}  // namespace scrivo::test

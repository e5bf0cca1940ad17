#pragma once
// Small data sets and time helpers of the export tests.

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "KRReport/comments/CGraphCommentsCollect.h"
#include "KRReport/data/CKorvaneData.h"
#include "KRReport/export/ExportLayout.h"
#include "platform/time/Clock.h"

namespace krreport::test {

inline constexpr FileTime64 kSecond = 10000000;

// A data set of given times; each channel's values are listed per sample.
class FakeSet : public CKorvaneData {
 public:
  std::vector<FileTime64> times;
  std::map<std::pair<int, int>, std::vector<double>> values;

  FakeSet() = default;
  FakeSet(FakeSet&& other) noexcept : times(std::move(other.times)), values(std::move(other.values)) {}

  std::unique_ptr<CKorvaneData> CreateEmpty() const override { return std::make_unique<FakeSet>(); }
  void AdoptData(CKorvaneData&&) override {}
  int GetSampleCount() const override { return static_cast<int>(times.size()); }
  FileTime64 GetSampleTime(int i) const override { return times.at(static_cast<std::size_t>(i)); }
  using CKorvaneData::GetSampleTime;
  double GetValue(int i, int kind, int index) const override {
    auto found = values.find({kind, index});
    return found == values.end() ? 0.0 : found->second.at(static_cast<std::size_t>(i));
  }
  int FindSampleAtTime(FileTime64 time, int from, int to) const override {
    for (int i = from; i <= to; ++i) {
      if (GetSampleTime(i) >= time) return i;
    }
    return -1;
  }
};

// A UTC calendar moment as a FILETIME.
inline FileTime64 Utc(int year, int month, int day, int hour, int minute, int second, FileTime64 ticks = 0) {
  platform::SystemTime st;
  st.wYear = static_cast<std::uint16_t>(year);
  st.wMonth = static_cast<std::uint16_t>(month);
  st.wDay = static_cast<std::uint16_t>(day);
  st.wHour = static_cast<std::uint16_t>(hour);
  st.wMinute = static_cast<std::uint16_t>(minute);
  st.wSecond = static_cast<std::uint16_t>(second);
  platform::FileTime ft = 0;
  platform::systemTimeToFileTime(st, ft);
  return ft + ticks;
}

// Sets the process's time zone for the test's lifetime.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    const char* old = std::getenv("TZ");
    if (old) m_old = old;
    m_hadOld = old != nullptr;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    if (m_hadOld) {
      ::setenv("TZ", m_old.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::string m_old;
  bool m_hadOld = false;
};

// A column of a value kind and channel with its unit object and unit index.
template <class Units>
ExportColumn Column(int kind, int channel, int unit, std::u16string name = {}) {
  ExportColumn column;
  column.m_nValueKind = kind;
  column.m_nChannel = channel;
  column.m_pUnits = name.empty() ? std::make_unique<Units>() : std::make_unique<Units>(std::move(name));
  column.m_nUnit = unit;
  return column;
}

inline std::vector<CGraphComment*> Sorted(const CGraphCommentsCollect& events) {
  std::vector<CGraphComment*> sorted;
  events.GetSortedByTime(sorted);
  return sorted;
}

}  // namespace krreport::test

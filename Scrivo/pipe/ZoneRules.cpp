#include "Scrivo/pipe/ZoneRules.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <optional>
#include <vector>

#include "platform/text/CLocaleText.h"

namespace scrivo {
namespace {

constexpr qint64 kMinute = 60;

// The local date and time a rule names in `year`; nothing for a rule that
// does not form a date there.
std::optional<QDateTime> LocalMoment(const ZoneRule& rule, int year) {
  QDate date;
  if (rule.year != 0) {
    if (rule.year != year) return std::nullopt;
    date = QDate(year, rule.month, rule.day);
  } else {
    if (rule.day < 1 || rule.day > 5 || rule.dayOfWeek > 6) return std::nullopt;
    const QDate first(year, rule.month, 1);
    if (!first.isValid()) return std::nullopt;
    const int isoDay = rule.dayOfWeek == 0 ? 7 : rule.dayOfWeek;  // Qt: Monday 1 ... Sunday 7
    date = first.addDays((isoDay - first.dayOfWeek() + 7) % 7 + 7 * (rule.day - 1));
    while (date.month() != rule.month) date = date.addDays(-7);  // week 5: the last one
  }
  const QTime time(rule.hour, rule.minute);
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  return QDateTime(date, time, Qt::UTC);
}

// The moment (seconds since the epoch) a rule's local time, kept with
// `biasMinutes`, falls on.
std::optional<qint64> ChangeAt(const ZoneRule& rule, int year, std::int32_t biasMinutes) {
  const std::optional<QDateTime> local = LocalMoment(rule, year);
  if (!local) return std::nullopt;
  return local->toSecsSinceEpoch() + biasMinutes * kMinute;
}

qint64 YearStart(int year) { return QDateTime(QDate(year, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch(); }

int OffsetAt(const QTimeZone& zone, qint64 seconds) {
  return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC));
}

int ChangesIn(const QTimeZone& zone, int year) {
  const QDateTime from = QDateTime::fromSecsSinceEpoch(YearStart(year), Qt::UTC);
  const QDateTime to = QDateTime::fromSecsSinceEpoch(YearStart(year + 1) - 1, Qt::UTC);
  return static_cast<int>(zone.transitions(from, to).size());
}

// What a zone must keep: its offsets around each change, the number of changes.
struct Expected {
  int standardOffset = 0;  // seconds east of UTC
  int daylightOffset = 0;
  std::optional<qint64> daylightStarts, standardStarts;
};

bool Keeps(const QTimeZone& zone, const Expected& e, int year) {
  if (!zone.isValid()) return false;
  if (!e.daylightStarts) {
    return ChangesIn(zone, year) == 0 && OffsetAt(zone, YearStart(year)) == e.standardOffset;
  }
  const qint64 on = *e.daylightStarts;
  const qint64 off = *e.standardStarts;
  return ChangesIn(zone, year) == 2 && OffsetAt(zone, on - kMinute) == e.standardOffset &&
         OffsetAt(zone, on + kMinute) == e.daylightOffset &&
         OffsetAt(zone, off - kMinute) == e.daylightOffset &&
         OffsetAt(zone, off + kMinute) == e.standardOffset;
}

// The candidates of a standard offset, a Windows zone's own region first.
std::vector<QByteArray> Candidates(int standardOffset) {
  std::vector<QByteArray> regions, others;
  for (const QByteArray& id : QTimeZone::availableTimeZoneIds(standardOffset)) {
    if (!id.contains('/') || id.startsWith("Etc/")) continue;
    const QByteArray windowsId = QTimeZone::ianaIdToWindowsId(id);
    const bool own = !windowsId.isEmpty() && QTimeZone::windowsIdToDefaultIanaId(windowsId) == id;
    (own ? regions : others).push_back(id);
  }
  regions.insert(regions.end(), others.begin(), others.end());
  return regions;
}

}  // namespace

std::string ZoneNameForBias(std::int32_t biasMinutes) {
  if (biasMinutes % 60 != 0 || biasMinutes < -14 * 60 || biasMinutes > 12 * 60) return {};
  const int hours = biasMinutes / 60;
  return hours == 0 ? std::string("Etc/GMT") : platform::formatC("Etc/GMT%+d", hours);
}

std::string ZoneNameForRules(const ZoneRules& rules, int year) {
  Expected e;
  const std::int32_t standardBias = rules.bias + rules.standardBias;
  const std::int32_t daylightBias = rules.bias + rules.daylightBias;
  e.standardOffset = static_cast<int>(-standardBias * kMinute);
  e.daylightOffset = static_cast<int>(-daylightBias * kMinute);
  const bool daylight = rules.daylightDate.month != 0 && rules.standardDate.month != 0 &&
                        rules.daylightBias != rules.standardBias;
  if (daylight) {
    // Each change happens at a local time of the offset in force before it.
    e.daylightStarts = ChangeAt(rules.daylightDate, year, standardBias);
    e.standardStarts = ChangeAt(rules.standardDate, year, daylightBias);
    if (!e.daylightStarts || !e.standardStarts) return {};
  } else if (std::string fixed = ZoneNameForBias(standardBias); !fixed.empty()) {
    return fixed;
  }
  for (const QByteArray& id : Candidates(e.standardOffset)) {
    if (Keeps(QTimeZone(id), e, year)) return id.toStdString();
  }
  return {};
}

}  // namespace scrivo

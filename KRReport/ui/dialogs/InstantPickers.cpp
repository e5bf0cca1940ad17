/*
 * Moves an instant between UTC ticks and the local calendar fields of two pickers. ShowInstant and
 * ReadInstant take the same steps in opposite directions, by way of the local file time. Fractions
 * of a second are lost on the way, so a caller that needs the exact tick must keep it.
 */
#include "KRReport/ui/dialogs/InstantPickers.h"

#include <QSignalBlocker>

#include "platform/time/Clock.h"

namespace krreport {

void SetUpPickers(QTimeEdit* time, const QString& timeFormat, QDateEdit* date, const QString& dateFormat) {
  time->setDisplayFormat(timeFormat);
  date->setDisplayFormat(dateFormat);
  date->setMinimumDate(QDate(1601, 1, 1));
  date->setMaximumDate(QDate(30827, 12, 31));
  date->setCalendarPopup(true);
}

void ShowInstant(QTimeEdit* time, QDateEdit* date, FileTime64 utc) {
  platform::FileTime local = platform::fileTimeToLocalFileTime(utc);
  // West of Greenwich the first hours of 1601 have no local date: the first one there is.
  if (static_cast<std::int64_t>(local) < 0) local = 0;
  const platform::SystemTime st = platform::fileTimeToSystemTime(local);
  // Both are blocked before either is written; a handler running in between would read a new time
  // with the old date.
  const QSignalBlocker blockTime(time);
  const QSignalBlocker blockDate(date);
  time->setTime(QTime(st.wHour, st.wMinute, st.wSecond));
  date->setDate(QDate(st.wYear, st.wMonth, st.wDay));
}

std::optional<FileTime64> ReadInstant(const QTimeEdit* time, const QDateEdit* date) {
  const QDate day = date->date();
  const QTime clock = time->time();
  platform::SystemTime st;
  st.wYear = static_cast<std::uint16_t>(day.year());
  st.wMonth = static_cast<std::uint16_t>(day.month());
  st.wDay = static_cast<std::uint16_t>(day.day());
  st.wHour = static_cast<std::uint16_t>(clock.hour());
  st.wMinute = static_cast<std::uint16_t>(clock.minute());
  st.wSecond = static_cast<std::uint16_t>(clock.second());
  platform::FileTime local = 0;
  // The year is tested as an int, since the 16-bit cast above would turn -1 into 65535.
  if (!day.isValid() || day.year() < 1601 || !platform::systemTimeToFileTime(st, local)) return std::nullopt;
  return platform::localFileTimeToFileTime(local);
}

}  // namespace krreport

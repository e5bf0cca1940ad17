#pragma once
// An instant shown in a time picker and a date picker as local time, and read
// back from the two (time of day from the one, the date from the other).

#include <QDateEdit>
#include <QTimeEdit>
#include <optional>

#include "KRReport/data/ValueKind.h"

namespace krreport {

// A pair of pickers in the given display formats, starting at 1601-01-01.
void SetUpPickers(QTimeEdit* time, const QString& timeFormat, QDateEdit* date, const QString& dateFormat);
// Writes without raising the pickers' change signals.
void ShowInstant(QTimeEdit* time, QDateEdit* date, FileTime64 utc);
// The UTC instant the two show (whole seconds); nullopt for a date the
// FILETIME range lacks.
std::optional<FileTime64> ReadInstant(const QTimeEdit* time, const QDateEdit* date);

}  // namespace krreport

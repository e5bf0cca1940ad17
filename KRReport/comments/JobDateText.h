#pragma once
// The date a job summary shows: a FILETIME in local time as
// "December 17, 2026    07:50:47 PM" (four blanks before the hour, a
// 12-hour clock), or "Invalid DateTime" for a time that is no date of the
// calendar the texts can show (years 100 to 9999, nothing before 1601 once
// turned into local time).

#include <string>

#include "KRReport/data/ValueKind.h"

namespace krreport {

std::u16string JobDateText(FileTime64 time);

}  // namespace krreport

#pragma once
// Log category of the notice layer: refused and malformed notices are logged here.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcNotices)

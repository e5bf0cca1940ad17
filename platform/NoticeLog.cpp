/*
 * Defines the Qt logging category lcNotices, which filter rules address as korvane.notices.
 */
#include "platform/NoticeLog.h"

Q_LOGGING_CATEGORY(lcNotices, "korvane.notices")

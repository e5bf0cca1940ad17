#include "platform/notices/NoticeLog.h"

Q_LOGGING_CATEGORY(lcNotices, "korvane.notices")

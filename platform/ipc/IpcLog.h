#pragma once
// Log category of the shared-memory link: long waits for a block's mutex.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcIpc)

/*
 * Defines the Qt logging category that the link's code logs under.
 */
#include "platform/ipc/IpcLog.h"

Q_LOGGING_CATEGORY(lcIpc, "korvane.ipc")

#pragma once
// The folder browser of the report's dialogs: folders shown and returned as
// stored (Windows) paths. Cancel returns nothing.

#include <QString>
#include <optional>

#include "shared/widgets/DialogRunner.h"

class QWidget;

namespace krreport {

std::optional<QString> BrowseForFolder(const korvane::DialogRunner& run, QWidget* owner, const QString& title,
                                       const QString& storedStart);

}  // namespace krreport

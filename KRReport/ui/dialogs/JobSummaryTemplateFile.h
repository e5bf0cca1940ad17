#pragma once
// The file dialog both comment dialogs open a job-summary template (.krc)
// with, for opening or for saving.

#include <QString>
#include <string>

#include "shared/widgets/DialogRunner.h"

class QWidget;

namespace krreport {

// The name the dialog proposes for a template path (stored): the path
// itself, or nothing when its file-name part is empty or holds a character
// no file name may hold (#, %, ;, / or \).
std::string TemplateInitialName(const std::string& path);

// Runs the dialog from `path` (stored); on OK `path` becomes the chosen
// file (stored) and the answer is true.
bool ChooseJobSummaryTemplate(const korvane::DialogRunner& run, QWidget* parent, std::string& path,
                              bool open);

}  // namespace krreport

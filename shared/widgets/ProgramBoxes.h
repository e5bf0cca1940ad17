#pragma once
// The message boxes of a program with windows: the application name as their
// caption, the Qt prompter, and the program's form of the system error box.

#include <memory>
#include <string>

#include "platform/gui/QtPrompter.h"
#include "shared/errors/ErrorBox.h"

namespace korvane {

// Returns the prompter, whose pending boxes the program cancels as it ends.
std::shared_ptr<platform::QtPrompter> InstallProgramBoxes(const std::string& applicationName,
                                                          ErrorBoxForm form);

}  // namespace korvane

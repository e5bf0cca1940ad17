#pragma once
// What the flow meter's calibration dialogs share: the channel spins (1 to
// 8), the title (at most 16 characters), the messages of their checks.

#include <QString>
#include <string>

#include "platform/messagebox/Prompter.h"

class QLineEdit;
class QSpinBox;
class QWidget;

namespace rivulon {

constexpr int kTitleLength = 16;
constexpr unsigned kWarning = platform::mb::OK | platform::mb::ICONEXCLAMATION;

QSpinBox* NewChannelSpin(QWidget* parent, int channel, const char* objectName);
QLineEdit* NewTitleEdit(QWidget* parent, const std::string& title);
QLineEdit* NewNumberEdit(QWidget* parent, double value, const char* objectName);
// "Please enter a number." with the focus on the field; false.
bool RefuseNumber(QLineEdit* edit);
// "Please select units"; false.
bool RefuseUnits();

}  // namespace rivulon

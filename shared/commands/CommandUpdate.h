#pragma once
// The state a command's update handler decides: enabled, check mark, text
// and visibility. A command no target answers stays disabled.

#include <QString>
#include <optional>

namespace korvane {
inline namespace commands {

struct CommandUpdate {
  explicit CommandUpdate(int commandId) : id(commandId) {}

  void Enable(bool on = true) { enabled = on; }
  void SetCheck(bool on = true) { checked = on; }
  void SetText(const QString& value) { text = value; }
  void Show(bool on = true) { visible = on; }

  int id;
  // Whether some target answered the command (an unanswered one is disabled).
  bool answered = false;
  bool enabled = false;
  bool visible = true;
  // Left unset, the check mark and text stay as they are.
  std::optional<bool> checked;
  std::optional<QString> text;
};

}  // namespace commands
}  // namespace korvane

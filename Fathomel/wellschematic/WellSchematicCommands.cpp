#include "Fathomel/wellschematic/WellSchematicCommands.h"

#include "Fathomel/wellschematic/WellItemList.h"
#include "platform/messagebox/Prompter.h"

namespace fathomel {

bool OpenWellSchematic(const std::string& path, DocumentSession& session, const std::string& settingsKey) {
  WellItemList list(settingsKey);
  if (!list.ReadFromFile(path)) {
    platform::messageBox(kWellSchematicReadFailed);
    return false;
  }
  session.m_strWellSchematicPath = path;
  return true;
}

bool SaveWellSchematic(const std::string& path, DocumentSession& session, const std::string& settingsKey) {
  if (!WellItemList(settingsKey).WriteToFile(path)) return false;
  session.m_strWellSchematicPath = path;
  return true;
}

bool WellSchematicModifiedAtStart(const DocumentSession& session, const std::string& settingsKey) {
  const std::string& path = session.m_strWellSchematicPath;
  const std::size_t slash = path.find_last_of('\\');
  const bool namesFile = slash == std::string::npos ? !path.empty() : slash + 1 < path.size();
  return namesFile && !WellItemList(settingsKey).CompareWithFile(path);
}

}  // namespace fathomel

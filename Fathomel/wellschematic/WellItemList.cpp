/*
 * Moves the item list between memory, the current user's registry and schematic files.
 * Construction loads the registry list, and a complete file read by ReadFromFile goes straight on
 * to the registry. SetItems changes memory only, so its list is lost unless SaveToRegistry
 * follows. WriteToFile and CompareWithFile work from the list in memory and leave the registry
 * alone.
 */
#include "Fathomel/wellschematic/WellItemList.h"

#include <algorithm>

#include "Fathomel/app/CKorvaneApp.h"
#include "Fathomel/wellschematic/WellSchematicFile.h"
#include "platform/text/CLocaleText.h"
#include "shared/registry/ORegistry.h"

namespace fathomel {

namespace {

// The enumeration buffers of the clearing pass, in characters and bytes.
constexpr std::uint32_t kEnumNameLength = 100;
constexpr std::uint32_t kEnumDataLength = 100;

std::string ItemValueName(std::size_t index) {
  return platform::formatC("%s%d", WellItemList::kItemValue, static_cast<int>(index));
}

korvane::ORegistry PanelRegistry() {
  return korvane::ORegistry(platform::HKEY_CURRENT_USER, korvane::ORegistryPolicy::DepthPanel());
}

}  // namespace

WellItemList::WellItemList(std::string settingsKey)
    : m_strSettingsKey(settingsKey.empty() ? CKorvaneApp::SettingsKey() : std::move(settingsKey)) {
  LoadFromRegistry();
}

void WellItemList::LoadFromRegistry() {
  korvane::ORegistry reg = PanelRegistry();
  if (!reg.CreateKey(m_strSettingsKey)) return;
  std::uint32_t count = 0;
  // The count lies in the parent key, so it is read before CreateSubKey moves on to the items.
  if (!reg.QueryDWord(kCountValue, count)) {
    SaveToRegistry();
    return;
  }
  if (!reg.CreateSubKey(kItemsKey)) return;
  for (std::size_t i = 0; i < count; ++i) {
    std::array<std::uint8_t, kWellItemSize> record{};
    // A count of 5 with only Items0 to Items2 readable gives a list of three.
    if (!reg.QueryBinary(ItemValueName(i), record.data(), kWellItemSize)) break;
    m_items.push_back(WellItemFromBytes(record.data()));
  }
}

void WellItemList::SaveToRegistry() const {
  korvane::ORegistry reg = PanelRegistry();
  if (!reg.CreateKey(m_strSettingsKey)) return;
  // Written while the parent key is still the current one. If a later step fails, the count may
  // exceed the records, which loading tolerates by ending at the first one it cannot read.
  if (!reg.SetDWord(kCountValue, static_cast<std::uint32_t>(m_items.size()))) return;
  if (!reg.CreateSubKey(kItemsKey)) return;
  // Index 0 is asked for each round, since a deletion moves the remaining values down. Without the
  // clearing, going from five items to three would leave Items3 and Items4 behind.
  std::string name;
  std::vector<std::uint8_t> data;
  // A value that will not go stops the clearing rather than looping on it.
  while (reg.EnumValue(0, name, kEnumNameLength, data, kEnumDataLength) && reg.DeleteValue(name)) {
  }
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    const auto record = WellItemBytes(m_items[i]);
    if (!reg.SetBinary(ItemValueName(i), record.data(), kWellItemSize)) return;
  }
}

bool WellItemList::ReadFromFile(const std::string& path) {
  WellSchematicContent content = LoadWellSchematicFile(path);
  if (content.result == WellSchematicContent::Result::NoCount) return false;
  m_items = std::move(content.items);
  if (content.result == WellSchematicContent::Result::Short) return false;
  SaveToRegistry();
  return true;
}

bool WellItemList::WriteToFile(const std::string& path) const { return SaveWellSchematicFile(path, m_items); }

bool WellItemList::CompareWithFile(const std::string& path) const {
  const WellSchematicContent content = LoadWellSchematicFile(path);
  if (content.result != WellSchematicContent::Result::Complete || content.items.size() != m_items.size())
    return false;
  // The size check above keeps this three-iterator form within the file's items. Comparing bytes
  // makes 0.0 and -0.0 differ, while identical NaN patterns match.
  return std::equal(
      m_items.begin(), m_items.end(), content.items.begin(),
      [](const WELLITEM_T& a, const WELLITEM_T& b) { return WellItemBytes(a) == WellItemBytes(b); });
}

}  // namespace fathomel

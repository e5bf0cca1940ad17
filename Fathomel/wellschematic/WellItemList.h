#pragma once
// The keeper of the well schematic's item list. The settings store is the
// only place the list lives while the program runs: a keeper loads it when
// it is made, and every reader makes one, so each sees the store's current
// list.
//
// Layout under the depth panel's settings key (current user):
//   "NumWellItems"        REG_DWORD   the number of items
//   WellItems\"Items<i>"  REG_BINARY  one 20-byte WELLITEM_T each, i from 0, in list order

#include <string>
#include <vector>

#include "Fathomel/wellschematic/WellItem.h"

namespace fathomel {

class WellItemList {
 public:
  static constexpr const char* kCountValue = "NumWellItems";
  static constexpr const char* kItemsKey = "WellItems";
  static constexpr const char* kItemValue = "Items";

  // Loads the list from the store below `settingsKey` (the depth panel's
  // settings key when empty). A store without "NumWellItems" gets the
  // empty list saved; the first item that cannot be read ends the loading.
  explicit WellItemList(std::string settingsKey = {});

  const std::vector<WELLITEM_T>& Items() const { return m_items; }
  std::vector<WELLITEM_T> CopyItems() const { return m_items; }
  void SetItems(std::vector<WELLITEM_T> items) { m_items = std::move(items); }

  // Failures end the save quietly.
  void SaveToRegistry() const;
  // A file whose records come short keeps the records before the short one
  // (not saved) and gives false; a file without a count changes nothing.
  // A complete file replaces the list and saves it.
  bool ReadFromFile(const std::string& path);
  bool WriteToFile(const std::string& path) const;
  // True when the file holds the same count and the same bytes for every record.
  bool CompareWithFile(const std::string& path) const;

 private:
  void LoadFromRegistry();

  std::string m_strSettingsKey;
  std::vector<WELLITEM_T> m_items;
};

}  // namespace fathomel

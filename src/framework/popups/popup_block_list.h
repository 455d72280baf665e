#pragma once

#include <string>

#include "framework/storage/nrbf_text_map.h"

namespace lumora {

// The popups that the player does not want to see again today, kept in the preferences.
class PopupBlockList {
 public:
  // A malformed preference is logged and counts as empty.
  void Load();
  void Set(const std::string& id, bool blocked);
  bool IsBlocked(const std::string& id) const;

 private:
  TextMap m_blockDic;  // The local date as "yyyy-MM-dd", or empty when the block was lifted.
};

}  // namespace lumora

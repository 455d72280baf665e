#pragma once

#include <string>
#include <vector>

#include "slot/engine/model/slot_data_info.h"

namespace lumora {

class Library;

enum class PosterType { REFERENCE, RESOURCES_NAME };

struct SlotDataListItem {
  static constexpr int VIP_RESTRICTION =
      1000;  // A VIP edition's kind is its base game's plus this.

  std::string name;
  int kind = 0;
  int lm1_id = 0;  // The game's id in the first edition of the application.
  SlotOrientationType orientation = SlotOrientationType::LANDSCAPE;
  bool deploy = false;  // The game may be offered.

  static constexpr bool IsVIpSlot(int kind) { return kind > VIP_RESTRICTION; }
  bool IsVIP() const { return IsVIpSlot(kind); }

  void Bind(Binder& b);
};

// The catalogue of all games.
struct SlotDataList {
  std::vector<SlotDataListItem> slotList;
  std::string slotNameSpace = "Sample.Slot";
  std::string slotBaseClass = "SlotMachine";
  std::string assetBundleSlotPath;
  std::string assetBundleSlotVariant;
  std::string staticResPath;
  std::vector<SlotDataListItem> m_ShowSlotList;

  // The catalogue of the built-in resources, made on first use.
  static SlotDataList& Current();
  // The entries of the data file "SlotDataList", and an entry for each game and high-roller
  // edition of the content that it does not list, as the packer found them in "SlotBundles".
  static SlotDataList From(Library& library);

  // Null for a kind that the catalogue lacks.
  const SlotDataListItem* GetItem(int kind) const;
  // Both give the negated id for a game that the catalogue lacks.
  int ConvertLM2ToLM1(int id) const;
  int ConvertLM1ToLM2(int id) const;

  void Bind(Binder& b);
};

}  // namespace lumora

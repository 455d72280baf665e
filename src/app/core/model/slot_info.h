#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/coins.h"
#include "platform/base/json.h"
#include "platform/events/observable.h"

namespace lumora {

// One game of the catalogue. The lobby, the root and the slot scene share one entry for each id.
class SlotInfo final : public Object {
 public:
  // An entry outside the catalogue.
  explicit SlotInfo(int slotID) : ID(slotID) {}

  // None for a game that no list of the server has named.
  static Ref<SlotInfo> GetSlotInfo(int slotID);
  // Enters an element of a server list. A known game is given as it is: nothing is updated.
  static Ref<SlotInfo> GetSlotInfo(const Json& entry);
  static int GetSlotCount();
  static std::vector<int> GetSlotIds();

  bool IsNew() const { return Tag == "new"; }
  bool IsHot() const { return Tag == "hot"; }
  bool IsFeatured() const { return Tag == "featured"; }
  bool IsHighRoller() const;
  int JackpotLength() const { return static_cast<int>(Jackpots.size()); }

  // A high-roller edition has the bundle of its base game.
  std::string BundleName() const;
  void SetBundleName(std::string name) { _bundleName = std::move(name); }
  std::string BundleNameWithVariant() const { return BundleName(); }
  bool IsDownloaded() const;

  void CalcFreegameRemain();
  void ClearFreegame();

  std::string ToString() const;

  const int ID;
  std::string Name;
  bool IsPrefetch = false;  // The lobby downloads its bundle unasked.
  std::string Tag;
  std::string AvaiableAppVersion;  // The oldest application that may play it.
  std::vector<Coins> Jackpots;
  bool CanUse = false;

  // Of a high-roller edition.
  std::optional<int> GroupID;
  std::optional<int> StartingBetIndex;
  std::vector<Coins> LinkJackpot;

  // Of the gifted free game that is being played in it.
  bool IsFreegame = false;
  int64_t InboxID = 0;
  int FreegameCount = 0;  // Spins played.
  int FreegameTotal = 0;
  Observable<int> FreegameRemain;
  bool IsFreegameEnd = false;
  Coins FreegameCoin = 0;

 private:
  std::string _bundleName;
};

}  // namespace lumora

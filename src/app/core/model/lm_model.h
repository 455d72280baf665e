#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "app/core/model/bingo_model.h"
#include "app/core/model/challenge_model.h"
#include "app/core/model/inbox_model.h"
#include "app/core/model/link_jackpot_model.h"
#include "app/core/model/mega_wheel_model.h"
#include "app/core/model/puzzle_model.h"
#include "app/core/model/share_model.h"
#include "app/core/model/shop_model.h"
#include "app/core/model/stamp_collection_model.h"
#include "app/core/model/vault_model.h"
#include "app/core/user/win_data.h"
#include "app/framework/popups/popup_info.h"

namespace lumora {

// What the server last said about the player outside the slot machine. It sends no request and
// opens no popup, and it is never reset: a later answer overwrites what it carries.
class LMModel final : public Object {
 public:
  static constexpr int kDefaultBroadCastUnlock = 5;

  // Hears every finished request. One that failed changes nothing.
  void OnResponse(const WaitForHTTPReq& request);
  // The same for the data of a successful answer.
  void Apply(std::string_view proto, const Json& data);

  // Applies what rides on a spin, when the slot scene hands that to the machine.
  void ProcessSpinResult(std::string_view proto, const Json& data);
  // Shows the level of the last spin, once that has played out.
  void ApplyLevelInfo();

  // The oldest win that waits for the broadcast screen, or an empty record.
  WinData GetWinData();
  void AddWinData(WinData win) { _winDatas.push_back(std::move(win)); }

  // Entries are equal in their type, inbox id and action.
  bool HasPopupInList(const PopupInfo& popup) const;
  bool HasTypeInPopupList(std::string_view popupType) const;

  // The model keeps no list of games: `SlotInfo` has the catalogue.
  std::vector<int> GetSlotIds() const { return {}; }

  // How often the shown coins and gems were replaced by the server's, which hold all that was
  // claimed until then.
  int ResyncCount() const { return m_resyncCount; }

  Ref<RemainTimeChecker> TimeChecker;
  std::vector<PopupInfo> PopupList;  // The server's popups, oldest first.
  ShopModel Shop{TimeChecker};
  InboxModel Inbox;
  BingoModel Bingo{TimeChecker};
  PuzzleModel Puzzle;
  MegaWheelModel MegaWheel;
  ChallengeModel Challenge{TimeChecker};
  VaultModel Vault;
  ShareModel ShareChecked;
  LinkJackpotModel LinkJackpot;
  StampCollectionModel StampCollection;
  Observable<int> BonusCount;                     // The badge of bonuses that are ready.
  bool HighRoller = false;                        // The lobby shows the high-roller lounge.
  int BroadCastUnlock = kDefaultBroadCastUnlock;  // The level that unlocks the win broadcast.
  std::vector<int> NruSlotRewardIDs;              // Games marked with a new player's reward.

 private:
  void BasicProcess(const Json& data);
  void UpdatePopupQueue(const Json& popups);

  void ProcessLogin(const Json& data);
  void ProcessShop(const Json& data);
  void ProcessInbox(const Json& data) { Inbox.SetData(data); }
  void ProcessShopBonus(const Json& data) { Shop.UpdateShopBonus(data); }
  void ProcessVIPStatus(const Json& data);
  void ProcessVIPWheel(const Json& data) { MegaWheel.SetData(data); }
  void ProcessUserSetting(const Json& data);
  void ProcessOffer(const Json& data) { Shop.SetOffser(data); }
  void ProcessMission(const Json& data) { Challenge.SetData(data); }
  void ProcessProducts(const Json& data) { Shop.UpdateProducts(data["productIDs"]); }

  Json _lastLevelInfo;
  std::deque<WinData> _winDatas;
  int m_resyncCount = 0;
};

}  // namespace lumora

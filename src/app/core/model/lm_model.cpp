/*
 * Routes successful server answers to the feature models and the player. `Apply` first takes the
 * balance and popups that an answer may carry, then looks up a handler by request name. A spin is
 * applied in steps: `Apply` takes its balance, popups and vault on arrival, and
 * `ProcessSpinResult` later hands the rest to the features, queues a win and updates the gifted
 * game. The spin's level waits once more, until `ApplyLevelInfo`.
 */
#include "app/core/model/lm_model.h"

#include <algorithm>

#include "app/core/lumora.h"
#include "app/core/model/json_lists.h"
#include "app/core/model/slot_info.h"
#include "app/framework/settings/project_info.h"
#include "app/net/http/wait_for_http_req.h"
#include "app/net/user/user.h"
#include "framework/json/json_wrapper.h"

namespace lumora {
namespace {

using namespace JsonWrapper;

// The stored root ends in a slash, so a relative path can be appended directly: "cdn/a" is kept as
// "cdn/a/". An empty text keeps the root already set.
void SetContentRoot(std::string url) {
  if (url.empty()) return;
  if (!url.ends_with('/')) url += '/';
  ProjectInfo::Instance()->cdnPath = std::move(url);
}

// An answer without numbers for them leaves the coins and gems as they were; the login itself is
// refused without them.
void UpdatePlayer(User& player, const Json& login) {
  if (login.Has("gems")) player.Gem.Set(GetInt(login, "gems"));
  if (login.Has("balance")) player.Coin.Set(GetULong(login, "balance"));
  player.UpdateUserInfo(GetObject(login, "userInfo"));
  player.UpdateLevelInfo(GetObject(login, "levelInfo"));
  player.UpdateVIP(login);
  player.UpdateUserSetting(GetObject(login, "setting"));
  player.IsLogin = true;
}

void UpdateGiftedGame(SlotInfo& slot, std::string_view proto, const Json& spin) {
  const Json& freegame = spin["freegame"];
  // A feature inside a gifted game answers "next", with or without the gift's counters.
  if (freegame.IsObject() || (proto == "next" && slot.IsFreegame)) {
    // Earnings accumulate across answers, so applying the same answer twice would count its coins
    // twice.
    slot.FreegameCoin += GetULong(spin["gameServer"], "earn");
  }
  // A "next" without counters has added its coins above and leaves the counts alone.
  if (!freegame.IsObject()) return;

  slot.FreegameCount = GetInt(freegame, "count");
  slot.FreegameTotal = GetInt(freegame, "totalcount");
  slot.CalcFreegameRemain();
  // This relies on the recalculation just before it; otherwise the last spin would be judged by
  // the earlier count. The flag is only raised here, not lowered.
  if (slot.FreegameRemain.Get() == 0) slot.IsFreegameEnd = true;
}

}  // namespace

void LMModel::OnResponse(const WaitForHTTPReq& request) {
  if (!request.IsError()) Apply(request.Proto, request.Data);
}

void LMModel::Apply(std::string_view proto, const Json& data) {
  struct Handler {
    std::string_view proto;
    void (LMModel::*process)(const Json&);
  };
  static constexpr Handler kHandlers[] = {
      {"login", &LMModel::ProcessLogin},
      {"lobby/tolobby", &LMModel::ProcessLogin},
      {"pay/coinshop", &LMModel::ProcessShop},
      {"user/inbox", &LMModel::ProcessInbox},
      {"bonus/shopbonus", &LMModel::ProcessShopBonus},
      {"user/vipstatus", &LMModel::ProcessVIPStatus},
      {"bonus/megawheel", &LMModel::ProcessVIPWheel},
      {"user/setting", &LMModel::ProcessUserSetting},
      {"pay/offer", &LMModel::ProcessOffer},
      {"mission/challenge", &LMModel::ProcessMission},
      {"pay/product", &LMModel::ProcessProducts},
  };

  BasicProcess(data);
  UpdatePopupQueue(data["popups"]);
  // A request name without an entry is no error; its balance and popups have been taken by now.
  const auto handler = std::ranges::find(kHandlers, proto, &Handler::proto);
  if (handler != std::end(kHandlers)) (this->*handler->process)(data);
  // The vault's panels redraw on these answers, before a spin's result reaches the machine.
  if (proto == "user/vault" || proto == "spin") Vault.UpdateVault(data["vault"]);
}

// The shown balance is left alone: it is yet to move by the wins and fly-ins that this one holds.
void LMModel::BasicProcess(const Json& data) {
  if (data.Has("balance")) User::Me().DBBalance = GetULong(data, "balance");
}

void LMModel::UpdatePopupQueue(const Json& popups) {
  // The list grows while the loop runs, so a repeat within one answer is dropped as well as one
  // queued earlier.
  for (const Json& entry : popups.Items()) {
    PopupInfo popup{GetString(entry, "type"), GetString(entry, "scene"), entry};
    if (!HasPopupInList(popup)) PopupList.push_back(std::move(popup));
  }
}

bool LMModel::HasPopupInList(const PopupInfo& popup) const {
  return std::ranges::any_of(PopupList, [&popup](const PopupInfo& queued) {
    // Two popups of one type with different inbox ids are both kept, while a difference in the
    // scene alone does not make a new entry.
    return queued.popupType == popup.popupType &&
           GetInt(queued.data, "inboxID") == GetInt(popup.data, "inboxID") &&
           GetString(queued.data, "action") == GetString(popup.data, "action");
  });
}

bool LMModel::HasTypeInPopupList(std::string_view popupType) const {
  return std::ranges::find(PopupList, popupType, &PopupInfo::popupType) != PopupList.end();
}

void LMModel::ProcessLogin(const Json& data) {
  SetContentRoot(GetString(data, "cdnurl"));
  // Counted before the coins and gems are set, so code that runs during those updates already sees
  // the new number.
  ++m_resyncCount;
  UpdatePlayer(User::Me(), data);

  NruSlotRewardIDs = ReadInts(data["nruslot"]["slotID"]);
  if (const Json& broadcast = data["broadcast"]; broadcast.IsObject()) {
    // An object without "level" falls back to 5, whereas no object at all keeps the earlier level.
    BroadCastUnlock = GetInt(broadcast, "level", kDefaultBroadCastUnlock);
  }
  Shop.UpdateFromLogin(data["coinShop"]);
  Shop.UpdateShopBonus(data["shopBonus"]);
  Vault.UpdateLoginVault(data["vault"]);
  StampCollection.HasNew.Set(GetInt(data, "stamp"));
  Inbox.IndicateCount.Set(GetInt(data, "inbox"));
  BonusCount.Set(GetInt(data, "bonus"));
  Bingo.ProcessLogin(data);
  Puzzle.SetLoginQueryData(data);
  Challenge.SetData(data["challenge"]);
  ShareChecked.UpdateShareInfo(data["shareChecked"]);
}

void LMModel::ProcessShop(const Json& data) {
  User::Me().UpdateVIP(data);
  Shop.VIPMultiplier = static_cast<float>(GetDouble(data, "multiplier"));
  Shop.UpdateTabs(data["tab"]);
  Shop.DefaultShopTapIndex = ShopTapIndex{GetInt(data, "tabIndex")};
  Shop.UpdateShopBonus(data["shopBonus"]);
  Shop.CurrentShopType = ShopType{GetInt(data, "shopType")};
  Shop.SetOffser(data["coinShop"]);
}

void LMModel::ProcessVIPStatus(const Json& data) { User::Me().UpdateVIP(data); }

void LMModel::ProcessUserSetting(const Json& data) { User::Me().UpdateUserSetting(data); }

void LMModel::ProcessSpinResult(std::string_view proto, const Json& data) {
  if (!data.IsObject()) return;
  // Held back until `ApplyLevelInfo`; another spin result before that call replaces it.
  _lastLevelInfo = GetObject(data, "levelInfo");
  if (proto != "spin") Vault.UpdateVault(data["vault"]);  // A spin's vault came with its answer.
  Bingo.SetSpinData(data);
  Puzzle.SetSpinData(data);
  MegaWheel.SetSpinData(data);
  if (data.Has("win")) AddWinData(WinData(data["win"]));
  Challenge.SetData(data["challenge"]);
  LinkJackpot.SetData(data["linkjackpot"]);
  StampCollection.SetData(data["stampCollection"]);

  // A result can be processed with no app root or no current game; only the gifted game's update
  // is then skipped.
  const Ref<Lumora> root = Lumora::TryInstance();
  if (root && root->CurrentSlotInfo) UpdateGiftedGame(*root->CurrentSlotInfo, proto, data);
}

void LMModel::ApplyLevelInfo() { User::Me().UpdateLevelInfo(_lastLevelInfo); }

WinData LMModel::GetWinData() {
  if (_winDatas.empty()) return {};
  // Moved out before `pop_front`, which destroys the front element.
  WinData oldest = std::move(_winDatas.front());
  _winDatas.pop_front();
  return oldest;
}

}  // namespace lumora

/*
 * Turns requests for popups into calls of `OpenPopupAsync`, by one of three routes. `Open` passes
 * no request object, `OpenFor` puts a server entry into a `WaitForPopup`, and `OpenWith` gives the
 * `WaitForPopup` an initializer that hands a typed record to the popup. The named openers choose
 * the asset, the route and the dim, and return the `Opening` they get, which a caller such as the
 * server queue can test and await. Opener and popup agree only through the record's type, so both
 * must name the same struct.
 */
#include <fmt/format.h>

#include "app/core/model/slot_info.h"
#include "app/core/popups/lm_popup_manager.h"
#include "platform/scene/type_name.h"

namespace lumora {
namespace {

using Opening = LMPopupManager::Opening;
using Outcome = PurchaseAlertArguments::Outcome;

// Shared by the three payment openers, so the alert gets the same dim whether the purchase
// succeeded, failed or is pending.
constexpr float kPurchaseDim = 0.1f;

}  // namespace

// For popups that need no data. The request is null here, so `OpenPopupAsync` has to accept null
// as well as a filled request.
Opening LMPopupManager::Open(const PopupAsset& asset, PopupCallback cb, float dimmedAlpha) {
  return OpenPopupAsync(nullptr, asset, std::move(cb), dimmedAlpha);
}

// The entry goes into the request before `OpenPopupAsync` sees it. There is no dim parameter, so
// popups opened this way get the default alpha of `OpenPopupAsync`.
Opening LMPopupManager::OpenFor(Entry info, const PopupAsset& asset, PopupCallback cb) {
  const auto wait = std::make_shared<WaitForPopup>();
  wait->PopupInfo = std::move(info);
  return OpenPopupAsync(wait, asset, std::move(cb));
}

// The record's type selects the interface: a `FriendsArguments` reaches only a popup that derives
// from `TakesArguments<FriendsArguments>`. The body stands in this source file, so a new opener
// that uses it belongs here too, where the template can be instantiated.
template <class Arguments>
Opening LMPopupManager::OpenWith(Arguments arguments, const PopupAsset& asset, PopupCallback cb,
                                 float dimmedAlpha) {
  // Holds the record by value, because the initializer is kept in the request and may run after
  // the opener has returned and its parameters are gone.
  const auto handOver = [arguments = std::move(arguments)](CustomPopup& popup) {
    // `CustomPopup` and `TakesArguments` are separate bases of the concrete popup, so it takes a
    // run-time cast to get from one to the other. The result is null if the popup lacks this exact
    // interface.
    if (auto* const taker = dynamic_cast<TakesArguments<Arguments>*>(&popup)) {
      ContainFaults([&] { taker->SetArguments(arguments); });
    } else {
      // Reached, for example, if the `friends` asset held a popup that takes `ProfileArguments`.
      // The mismatch is reported with both names, and the popup is left without its record.
      ReportFault(
          fmt::format("{} takes no {}", popup.GetNode().Name(), TypeName(typeid(Arguments))));
    }
  };
  // `this` goes along with the initializer, unlike the `Unowned` initializers of the system
  // messages, which use nothing of the manager.
  const auto wait = std::make_shared<WaitForPopup>(WaitForPopup::PopupInitializer(this, handOver));
  return OpenPopupAsync(wait, asset, std::move(cb), dimmedAlpha);
}

Opening LMPopupManager::OpenShop(PopupCallback cb) { return Open(shop, cb); }

Opening LMPopupManager::OpenFirstPurchase(PopupCallback cb) { return Open(firstPurchase, cb); }

Opening LMPopupManager::OpenPaymentSuccessPopup(ProductInfo productInfo, InboxReward reward,
                                                PopupCallback cb) {
  return OpenWith(PurchaseAlertArguments{Outcome::Success, productInfo, reward}, purchaseAlert, cb,
                  kPurchaseDim);
}

// The two texts have no parameter names because nothing reads them: the alert learns the outcome
// alone, and its product and reward keep their default values.
Opening LMPopupManager::OpenPaymentFailurePopup(std::string_view, std::string_view,
                                                PopupCallback cb) {
  return OpenWith(PurchaseAlertArguments{Outcome::Fail}, purchaseAlert, cb, kPurchaseDim);
}

Opening LMPopupManager::OpenPaymentPendingPopup(std::string_view, std::string_view,
                                                PopupCallback cb) {
  return OpenWith(PurchaseAlertArguments{Outcome::Pending}, purchaseAlert, cb, kPurchaseDim);
}

Opening LMPopupManager::OpenVIP() { return Open(vip, {}); }

Opening LMPopupManager::OpenVIPCongrat() { return Open(vipCongrat, {}); }

Opening LMPopupManager::OpenInbox(PopupCallback cb) { return Open(inbox, cb); }

Opening LMPopupManager::OpenFriends(FriendsTab defaultTab, PopupCallback cb) {
  return OpenWith(FriendsArguments{defaultTab}, friends, cb);
}

// Gives neither callback nor dim, so the defaults of `OpenWith` apply to both.
Opening LMPopupManager::OpenProfile(std::string userid) {
  return OpenWith(ProfileArguments{userid}, profile);
}

// The dim stands before the callback here but after it in `OpenWith`, so the two change places in
// the call. The server's `editprofile` entry calls this with no arguments at all.
Opening LMPopupManager::OpenProfileModify(std::string userName, int avatarID, Vec3 pos,
                                          float dimmedAlpha, PopupCallback cb) {
  return OpenWith(ProfileModifyArguments{userName, avatarID, pos}, profileModify, cb, dimmedAlpha);
}

Opening LMPopupManager::OpenSettingPopup(bool account, PopupCallback cb) {
  return OpenWith(SettingArguments{account}, setting, cb);
}

Opening LMPopupManager::OpenNeedHelp(PopupCallback cb) { return Open(needHelp, cb); }

Opening LMPopupManager::OpenNeedHelpQuestion(PopupCallback cb) { return Open(needHelpQ, cb); }

Opening LMPopupManager::OpenReserveNewSlotPopup(PopupCallback cb) {
  return Open(reserveNewSlot, cb);
}

Opening LMPopupManager::OpenRateUs(PopupCallback cb) { return Open(rateUs, cb); }

// `info` may be empty: `IAPPaymentCheck::NoticeFBLogin` and the server queue both call this
// without an entry.
Opening LMPopupManager::OpenFBConnect(Entry info, PopupCallback cb) {
  return OpenFor(info, fbConnect, cb);
}

Opening LMPopupManager::OpenNotice(Entry info, PopupCallback cb) {
  return OpenFor(info, notice, cb);
}

Opening LMPopupManager::OpenHighBet(Ref<SlotInfo> info, PopupCallback cb) {
  return OpenWith(HighBetArguments{info}, highBet, cb);
}

Opening LMPopupManager::OpenBroadcast(PopupCallback cb) { return Open(broadcast, cb); }

Opening LMPopupManager::OpenSlotWin(Coins winCoin, Coins currentLinebet, int lines, WinType winType,
                                    CountDurationCallback durationTime, PopupCallback cb) {
  // The braces fill the record by position, so their order must follow the fields of the struct.
  // `winCoin` and `currentLinebet` are both `Coins`, and swapping them would still compile.
  return OpenWith(SlotWinArguments{winCoin, currentLinebet, lines, winType, durationTime},
                  slotWinDefault, cb, kNoDim);
}

Opening LMPopupManager::OpenSlotJackpot(Coins winCoin, Coins currentLinebet, int lines,
                                        CountDurationCallback durationTime, PopupCallback cb) {
  return OpenWith(SlotJackpotArguments{winCoin, currentLinebet, lines, durationTime},
                  slotJackpotDefault, cb, kNoDim);
}

Opening LMPopupManager::OpenCoinAnimation(Coins winCoin, Coins lineBet, bool useDefaultSound,
                                          SoundClip bgmAudio, SoundClip winCountAudio,
                                          CountDurationCallback durationTime, PopupCallback cb,
                                          float duration) {
  // Filled by position as well. `durationTime` and `duration` are neighbours in the record,
  // although the opener takes `cb` between them.
  return OpenWith(SlotCoinArguments{winCoin, lineBet, useDefaultSound, bgmAudio, winCountAudio,
                                    durationTime, duration},
                  slotCoinDefault, cb, kNoDim);
}

// The server queue's `freegame` entry lands here, while code that holds an inbox id and a reward
// takes the next overload. Both open the same asset, so a change to that popup has to work for
// either source.
Opening LMPopupManager::OpenSlotFreeGiftPopup(Entry info, PopupCallback cb) {
  return OpenFor(info, slotFreespinGift, cb);
}

Opening LMPopupManager::OpenSlotFreeGiftPopup(int inboxID, InboxReward reward, PopupCallback cb) {
  return OpenWith(SlotFreespinGiftArguments{inboxID, reward}, slotFreespinGift, cb);
}

Opening LMPopupManager::OpenSlotFreeResultPopup(Entry info, PopupCallback cb) {
  return OpenFor(info, slotFreespinPopup, cb);
}

Opening LMPopupManager::OpenSlotFreeResultPopup(Coins winCoin, PopupCallback cb) {
  return OpenWith(SlotFreespinResultArguments{winCoin}, slotFreespinPopup, cb);
}

// Uses the same record type as `OpenGemExchange`. The asset alone decides which of the two popups
// opens.
Opening LMPopupManager::OpenBonus(bool isBack, PopupCallback cb) {
  return OpenWith(HubArguments{isBack}, bonus, cb);
}

Opening LMPopupManager::OpenDailyBonus(PopupCallback cb) { return Open(dailyBonus, cb); }

Opening LMPopupManager::OpenDailySpin(PopupCallback cb) { return Open(dailySpin, cb, kNoDim); }

// The empty callback is there only to reach the dim parameter behind it. A caller of this overload
// has just the returned `Opening` to follow the popup by.
Opening LMPopupManager::OpenDailySpin(InboxReward inboxReward) {
  return OpenWith(DailySpinArguments{inboxReward}, dailySpin, {}, kNoDim);
}

Opening LMPopupManager::OpenLuckyBonus(PopupCallback cb) { return Open(lukcyBonus, cb); }

Opening LMPopupManager::OpenWelcomeGift(Entry info) { return OpenFor(info, welcomeGift); }

Opening LMPopupManager::OpenWelcomeBackBonus(Entry info) { return OpenFor(info, welcomeBackBonus); }

Opening LMPopupManager::OpenFreeGift(Entry info, PopupCallback cb) {
  return OpenFor(info, freeGift, cb);
}

Opening LMPopupManager::OpenLuckyYou(Entry info) { return OpenFor(info, luckyYou); }

Opening LMPopupManager::OpenVault(PopupCallback cb) { return Open(vault, cb); }

// The asset behind this opener is `megaWheel`, so search for that name when tracing the popup.
Opening LMPopupManager::OpenVIPWheel(PopupCallback cb) { return Open(megaWheel, cb); }

// The server's `bingoremind` entry arrives here as `DrawsPop`; the entry itself is not passed on.
Opening LMPopupManager::OpenBingo(BingoViewType type, PopupCallback cb) {
  return OpenWith(BingoArguments{type}, bingo, cb);
}

Opening LMPopupManager::OpenPuzzle(PopupCallback cb) { return Open(puzzle, cb); }

Opening LMPopupManager::OpenPuzzleRemind(PopupCallback cb) { return Open(puzzleRemind, cb); }

Opening LMPopupManager::OpenChallenge(PopupCallback cb) { return Open(challenge, cb); }

Opening LMPopupManager::OpenStampCollection(Entry info, PopupCallback cb) {
  return OpenFor(info, stampCollection, cb);
}

Opening LMPopupManager::OpenStampReceive(Entry info, PopupCallback cb) {
  return OpenFor(info, stampReceived, cb);
}

Opening LMPopupManager::OpenGemExchange(bool isBack, PopupCallback cb) {
  return OpenWith(HubArguments{isBack}, gemExchange, cb);
}

Opening LMPopupManager::OpenLuckyBall(PopupCallback cb) { return Open(luckyball, cb); }

Opening LMPopupManager::OpenLuckySpin(PopupCallback cb) { return Open(luckyspin, cb); }

Opening LMPopupManager::OpenLuckyBox(PopupCallback cb) { return Open(luckybox, cb); }

Opening LMPopupManager::OpenLuckyMachine(PopupCallback cb) { return Open(luckymachine, cb); }

}  // namespace lumora

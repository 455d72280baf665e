/*
 * Turns a popup record into an open popup. OpenPopupAsync raises the spinner and starts
 * LoadAndOpen, which reuses a registered popup or loads the bundle and has MakePopup copy and
 * register a new one. The shared wait object ties these steps together: it carries the entry's
 * scene condition and any failure, and its completion lowers the spinner. The rest steers the two
 * raised counters, which are shown or merely kept up to date depending on whether a popup is open.
 */
#include "app/core/popups/lm_popup_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/core/popups/highlight_count_ui.h"
#include "app/framework/bundles/ab_manager.h"
#include "platform/templates/binder.h"
#include "platform/templates/library.h"

namespace lumora {
namespace {

using AssetType = PopupAsset::AssetType;

constexpr PopupType kClosedByBackdrop[] = {
    PopupType::Friends, PopupType::VIP,         PopupType::Inbox,   PopupType::Challenge,
    PopupType::Bonus,   PopupType::GemExchange, PopupType::Profile, PopupType::LuckyBall,
};

// Why there is no popup: there was no template, or `hasTemplate` and it carries no popup.
std::string LoadFailure(const PopupAsset& asset, bool hasTemplate) {
  // An Inspector template is referenced directly and never loaded, so the text does not speak of
  // loading.
  if (hasTemplate || asset.assetType == AssetType::Inspector) {
    return fmt::format("Prefab '{}' Can't Found.", asset.assetName);
  }
  // A bundle asset named 'x' gives "Popup object'x' (...) Not Loaded.", with the popup type in the
  // brackets.
  return fmt::format("Popup {}'{}' ({}) Not Loaded.",
                     asset.assetType == AssetType::Bundle ? "object" : "asset", asset.assetName,
                     EnumName(asset.popupType));
}

}  // namespace

LUMORA_COMPONENT(LMPopupManager);

void LMPopupManager::Bind(Binder& b) {
  CustomPopupManager::Bind(b);
  b.Field("_highlgihtCoin", _highlgihtCoin);
  b.Field("_highlgihtGem", _highlgihtGem);
  b.Field("loading", loading);
  b.Field("alert", alert);
  b.Field("rateUs", rateUs);
  b.Field("fbConnect", fbConnect);
  b.Field("notice", notice);
  b.Field("highBet", highBet);
  b.Field("shop", shop);
  b.Field("firstPurchase", firstPurchase);
  b.Field("purchaseAlert", purchaseAlert);
  b.Field("vip", vip);
  b.Field("vipCongrat", vipCongrat);
  b.Field("inbox", inbox);
  b.Field("friends", friends);
  b.Field("profile", profile);
  b.Field("profileModify", profileModify);
  b.Field("setting", setting);
  b.Field("needHelp", needHelp);
  b.Field("needHelpQ", needHelpQ);
  b.Field("reserveNewSlot", reserveNewSlot);
  b.Field("broadcast", broadcast);
  b.Field("slotWinDefault", slotWinDefault);
  b.Field("slotJackpotDefault", slotJackpotDefault);
  b.Field("slotCoinDefault", slotCoinDefault);
  b.Field("slotFreespinGift", slotFreespinGift);
  b.Field("slotFreespinPopup", slotFreespinPopup);
  b.Field("bonus", bonus);
  b.Field("dailyBonus", dailyBonus);
  b.Field("dailySpin", dailySpin);
  b.Field("lukcyBonus", lukcyBonus);
  b.Field("welcomeGift", welcomeGift);
  b.Field("welcomeBackBonus", welcomeBackBonus);
  b.Field("freeGift", freeGift);
  b.Field("luckyYou", luckyYou);
  b.Field("vault", vault);
  b.Field("megaWheel", megaWheel);
  b.Field("bingo", bingo);
  b.Field("puzzle", puzzle);
  b.Field("puzzleRemind", puzzleRemind);
  b.Field("challenge", challenge);
  b.Field("stampCollection", stampCollection);
  b.Field("stampReceived", stampReceived);
  b.Field("gemExchange", gemExchange);
  b.Field("luckyball", luckyball);
  b.Field("luckyspin", luckyspin);
  b.Field("luckybox", luckybox);
  b.Field("luckymachine", luckymachine);
}

void LMPopupManager::OnCreate() {
  CustomPopupManager::OnCreate();
  // The manager, and with it the registered popups, has to outlive a change of scene.
  GetNode().KeepAcrossScenes();
}

// Types outside the list stay open when the backdrop is clicked.
bool LMPopupManager::CanCloseWhenDimmedClicked(int popupType) const {
  return std::ranges::count(kClosedByBackdrop, PopupType{popupType}) > 0;
}

// Opens the spinner directly instead of through OpenPopupAsync, which itself calls this method and
// would never get to an end. The template comes from the record, so nothing has to be loaded
// first, and the copy is made once and then reused.
LMPopupManager::Opening LMPopupManager::OpenLoading(float dimmedAlpha) {
  Ref<CustomPopup> spinner = GetPopup(loading.popupType);
  if (!spinner) {
    spinner = SetPopupFromTemplate(static_cast<int>(loading.popupType),
                                   *loading.templateObject->Get<CustomPopup>(), true);
  }
  return OpenPopup(spinner, {}, dimmedAlpha);
}

void LMPopupManager::CloseLoading() { ClosePopup(GetPopup(PopupType::Loading)); }

// Inspector templates need no preparation. For a bundle that is not loaded yet, only the bundle is
// requested; its template is read ahead only if the bundle is already there.
void LMPopupManager::PreloadAsset(const PopupAsset& asset) {
  if (asset.assetType == AssetType::Resource) Library::BuiltIn().Template(asset.resourcePath);
  if (asset.assetType != AssetType::Bundle || asset.assetBundleName.empty()) return;
  ABManager& bundles = ABManager::Instance();
  // Reading a large template takes a frame of its own; read now, the first opening only copies it.
  if (const ABManager::Record loaded = bundles.GetLoadedAssetBundle(asset.assetBundleName)) {
    // A broken template must not disturb whoever preloads; the error is dealt with when the popup
    // is really opened.
    ContainFaults([&] { bundles.GetAsset<Node>(loaded, asset.assetName); });
  } else {
    bundles.LoadAssetBundle(asset.assetBundleName);
  }
}

// Returns at once, before the popup exists. The caller may pass in a wait that already carries an
// entry; otherwise a new one is made.
LMPopupManager::Opening LMPopupManager::OpenPopupAsync(Opening wait, const PopupAsset& asset,
                                                       PopupCallback cb, float dimmedAlpha) {
  if (!wait) wait = std::make_shared<WaitForPopup>();
  OpenLoading();
  // Hooked up before the routine starts, so that no early completion can be missed.
  wait->OnComplete({this, &LMPopupManager::CloseLoading});
  StartRoutine(LoadAndOpen(wait, asset, std::move(cb), dimmedAlpha));
  return wait;
}

// The record and the callback are taken by value, because the routine goes on after the caller's
// references may have ended.
Routine LMPopupManager::LoadAndOpen(Opening wait, PopupAsset asset, PopupCallback cb,
                                    float dimmedAlpha) {
  Ref<CustomPopup> popup = GetPopup(asset.popupType);
  const bool isNew = !popup;
  if (isNew) {
    if (asset.assetType == AssetType::Bundle) {
      const auto load = co_await ABManager::Instance().LoadAssetBundle(asset.assetBundleName);
      // A failure does not leave the routine: it skips MakePopup and runs on to the end, where the
      // callback is told.
      if (load->IsError()) wait->Fail(load->ErrorMessage());
    }
    if (!wait->IsError()) popup = MakePopup(asset, *wait);
  }
  // Waits even for a popup that is already registered, so that the entry on the wait is read a
  // frame after the request.
  co_await NextFrame();

  // Tested only now, since the scene may have changed while the bundle was loading.
  if (!CheckPopupInfoScene(wait->PopupInfo)) {
    // The new copy stays registered for a later request and is just hidden. If another request has
    // opened it in the meantime, it must stay visible.
    if (isNew && popup && !popup->IsOpen()) popup->SetNodeActive(false);
    // Completes the wait without opening anything, which also lowers the spinner. The callback
    // does not run.
    wait->Done();
    co_return;
  }

  // One that is not kept may have been destroyed meanwhile; that is no failure to load.
  if (!isNew && !popup) {
    // Starts over with the same wait. The popup is no longer registered, so this time it is made
    // anew.
    co_await Inline(LoadAndOpen(wait, asset, cb, dimmedAlpha));
    co_return;
  }

  // Adapts the signatures: closing hands over a reference, while the callback takes a Ref that can
  // also be none.
  const auto onClose = [cb](CustomPopup& closed) { cb(closed); };
  OpenPopup(wait, popup, Callback<CustomPopup&>::Unowned(onClose), dimmedAlpha);
  // Whoever goes on from the callback would wait for ever. An alert's means yes, which nobody said.
  if (wait->IsError() && asset.popupType != PopupType::Alert) cb(nullptr);
}

// Gives the registered popup, or none after marking the wait as failed, so the caller can tell the
// outcome from either.
Ref<CustomPopup> LMPopupManager::MakePopup(const PopupAsset& asset, WaitForPopup& wait) {
  Ref<Node> copy;
  // A malformed template must not leave the spinner up.
  ContainFaults([&] { copy = CopyTemplate(asset); });
  // The copy is null both when the template is missing and when copying it failed; the two share
  // one message.
  if (const Ref<CustomPopup> popup = copy ? copy->Get<CustomPopup>() : nullptr) {
    return SetPopup(static_cast<int>(asset.popupType), *popup, true);
  }

  const bool hasTemplate = static_cast<bool>(copy);
  // A copy without a popup component is never registered, so it would otherwise stay behind in the
  // scene.
  if (hasTemplate) copy->Destroy();
  wait.Fail(LoadFailure(asset, hasTemplate));
  return nullptr;
}

// The copy is placed under _cachedList. None means that the template was not found.
Ref<Node> LMPopupManager::CopyTemplate(const PopupAsset& asset) {
  if (asset.assetType == AssetType::Bundle) {
    return ABManager::Instance().GetSceneObject(asset.assetBundleName, asset.assetName,
                                                _cachedList);
  }
  const Ref<Node> original = asset.assetType == AssetType::Resource
                                 ? Library::BuiltIn().Template(asset.resourcePath)
                                 : asset.templateObject;
  return original ? &Instantiate(*original, _cachedList) : nullptr;
}

void LMPopupManager::HighlightCoin() { Highlight(_highlgihtCoin); }

void LMPopupManager::HighlightGem() { Highlight(_highlgihtGem); }

void LMPopupManager::HighlightAndHideCoin(const Ref<Node>& originUI, Coins coin,
                                          float animDuration) {
  HighlightAndHide(_highlgihtCoin, originUI, coin, animDuration);
}

void LMPopupManager::HighlightAndHideGem(const Ref<Node>& originUI, int gem, float animDuration) {
  // A negative amount becomes 0; cast directly, -1 would turn into the largest 64-bit number.
  HighlightAndHide(_highlgihtGem, originUI, static_cast<uint64_t>(std::max(gem, 0)), animDuration);
}

// Either counter may be absent from the template, hence the separate tests.
void LMPopupManager::HideHighlightUI() {
  if (_highlgihtCoin) _highlgihtCoin->Hide();
  if (_highlgihtGem) _highlgihtGem->Hide();
}

void LMPopupManager::Highlight(const Ref<HighlightCountUI>& counter) const {
  // Shows the origin and number recorded last, at full opacity.
  if (counter && IsAnyOpened()) counter->Highlight(1);
}

void LMPopupManager::HighlightAndHide(const Ref<HighlightCountUI>& counter,
                                      const Ref<Node>& originUI, uint64_t value,
                                      float animDuration) const {
  if (!counter) return;
  // A counter that is already raised goes on counting even if the last popup has just closed.
  // Otherwise the value is only recorded, so that the next raise starts from the right number and
  // place.
  if (IsAnyOpened() || counter->IsOn()) {
    counter->HighlightAndHide(originUI, value, animDuration);
  } else {
    counter->Record(originUI, value);
  }
}

}  // namespace lumora

/*
 * Sells and opens boxes, one or five at a time. Ready loads the products and offers the boxes; a
 * choice either opens at once with gems or goes through the store first. The opening claims the
 * prizes from the server before anything is animated, so the animation merely shows a result that
 * is already settled. Collecting then claims the inbox entry, and OfferBoxes returns to the start.
 * _currentType, _itemList, _inboxInfo and _count carry one opening through these steps, and
 * ResetData ends it.
 */
#include "features/minigames/lucky_box/lucky_box_popup.h"

#include <fmt/format.h>

#include <algorithm>

#include "account/common/inbox_claim.h"
#include "account/common/reward_text.h"
#include "account/common/store_purchase.h"
#include "app/core/constants.h"
#include "app/core/model/json_lists.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/counters/number_count.h"
#include "app/net/user/user.h"
#include "features/minigames/lucky_box/lucky_box_main.h"
#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr size_t kProducts = 2;
constexpr int kManyBoxes = 5;
constexpr char kNoPrices[] = "The boxes are not on sale right now.";

constexpr float kFadeSeconds = 0.3f;
constexpr float kShakeSeconds = 1.5f;
constexpr float kOnlyPrizeSeconds = 1;
constexpr float kFirstPrizeSeconds = 1.5f;
constexpr float kLaterPrizeSeconds = 2.5f;
constexpr float kNextBoxSeconds = 1;
constexpr float kPauseBeforeResults = 0.5f;
constexpr float kResultsSeconds = 2;

void Play(const SFXAudioClipInfo& sound) { SoundManager::Instance().PlayFX(sound); }

// Fades a button to 0 or 1. It is made active first so that the fade is visible, and it can't be
// pressed until a fade-in has finished; after a fade-out it is switched off. An older fade on the
// same group is killed, or the two would pull the alpha in different directions.
void DoFadeButton(const Ref<Button>& button, float alpha) {
  if (!button) return;
  button->SetNodeActive(true);
  button->SetInteractable(false);
  const Ref<CanvasGroup> group = button->GetNode().Get<CanvasGroup>();
  const auto finish = [button, alpha] {
    alpha == 0 ? button->SetNodeActive(false) : button->SetInteractable(true);
  };
  // A claim can fail before the buttons have faded out.
  KillTweens(group);
  FadeTo(group, alpha, kFadeSeconds).OnComplete({button.Get(), finish});
}

void SetNativePicture(Image& image, const Picture& picture) {
  image.SetPicture(picture);
  image.SetNativeSize();
}

}  // namespace

LUMORA_COMPONENT(LuckyBoxPopup);

void LuckyBoxPopup::Bind(Binder& b) {
  FeaturePopup::Bind(b);
  b.Field("_sub", _sub);
  b.Field("_opendListAnim", _opendListAnim);
  b.Field("_collectButton", _collectButton);
  b.Field("_onceButton", _onceButton);
  b.Field("_manyButton", _manyButton);
  b.Field("_onceGemImageObj", _onceGemImageObj);
  b.Field("_manyGemImageObj", _manyGemImageObj);
  b.Field("_onceGemText", _onceGemText);
  b.Field("_manyGemText", _manyGemText);
  b.Field("_coinsList", _coinsList);
  b.Field("_itemOnceResultObject", _itemOnceResultObject);
  b.Field("_itemManyResultObject", _itemManyResultObject);
  b.Field("_itemMiniImageList", _itemMiniImageList);
  b.Field("_itemOpendImageList", _itemOpendImageList);
  b.Field("_manyTextList", _manyTextList);
  b.Field("_gemText", _gemText);
  b.Field("_sfxOpenPopup", _sfxOpenPopup);
  b.Field("_sfxClick", _sfxClick);
  b.Field("_sfxResultList", _sfxResultList);
  b.Field("_sfxOpenBox", _sfxOpenBox);
  b.Field("_sfxClickBackButton", _sfxClickBackButton);
  b.Handler("PlayBackButtonSound", &LuckyBoxPopup::PlayBackButtonSound);
}

void LuckyBoxPopup::OnCreate() {
  FeaturePopup::OnCreate();
  _collectButton->onClick.Subscribe(this, &LuckyBoxPopup::Collect);
  _collectButton->SetNodeActive(false);
  _onceButton->onClick.Subscribe(this, &LuckyBoxPopup::OnClickOnce);
  _manyButton->onClick.Subscribe(this, &LuckyBoxPopup::OnClickMany);
  // The box needs this popup before its animation can report an opening.
  _sub->Init(*this);
}

Routine LuckyBoxPopup::Ready() {
  // Gem changes lead to UpdateButtonTexts, which needs both products. So the popup listens only
  // after a good answer, and a repeated showing doesn't subscribe twice.
  User::Me().Gem.Unsubscribe(this);
  // The alerts are waited for, or the hub would come back on top of them.
  const RequestPtr query = LMHTTP::Instance().QueryLuckyBox();
  if (!co_await Query(query)) {
    co_await kWarningAlert.Open(query);
    co_return;
  }
  _model.SetData(_queryData);
  // Checked before anything reads a price: ProductOf would throw for a missing product.
  if (_model.productInfos.size() < kProducts) {
    _isReady = false;
    co_await kWarningAlert.Open(kNoPrices);
    co_return;
  }
  UpdateDisplayCoins();
  // The last showing may have been cut short at any point.
  OfferBoxes();
  User::Me().Gem.Subscribe(this, &LuckyBoxPopup::UpdateGem);
}

void LuckyBoxPopup::OpenAction() {
  FeaturePopup::OpenAction();
  // A showing that ended at the five results would otherwise leave the animator there.
  _sub->Anim->SetBool("isCompleteMany", false);
  Play(_sfxOpenPopup);
  ResetForOpen();
  SendOpenEvent(Constants::HiEvents::LUCKYBOX_START);
}

void LuckyBoxPopup::PlayBackButtonSound() { Play(_sfxClickBackButton); }

// ---- Paying

const ProductInfo& LuckyBoxPopup::ProductOf(OpenType type) const {
  // The enum's value is the index into the products, so it has to match the order of the server's
  // list.
  return _model.productInfos.at(static_cast<size_t>(type));
}

void LuckyBoxPopup::Choose(OpenType type) {
  // Locked first, so that a second press can't start another opening or purchase.
  SetOpenButtonsInteractable(false);
  _currentType = type;
  Play(_sfxClick);
  const ProductInfo& product = ProductOf(type);
  // A balance equal to the price is enough: for a price of 50 gems, 50 opens the box and 49 goes
  // to the store.
  StartRoutine(User::Me().Gem.Get() >= product.gem ? StartOpenCoroutine() : BuyProduct(product));
}

// The product is taken by value, because the routine outlives the call and the model's list may be
// refilled meanwhile.
Routine LuckyBoxPopup::BuyProduct(ProductInfo product) {
  const StorePurchase purchase =
      co_await BuyFromStore(product, {.onErrorAlertClosed = {this, [this](auto&&) { Close(); }}});
  // The bought gems are shown when the opening's answer tells the balance.
  if (purchase.IsSuccess()) {
    StartRoutine(StartOpenCoroutine());
  } else {
    // Undoes the lock from Choose, so the player can try again.
    SetOpenButtonsInteractable(true);
  }
}

// ---- Opening

Routine LuckyBoxPopup::StartOpenCoroutine() {
  // The popup can't be closed by this button during an opening; OfferBoxes brings it back.
  _closeButton->SetNodeActive(false);
  DoFadeButton(_onceButton, 0);
  DoFadeButton(_manyButton, 0);
  // After a failure nothing has been animated yet, so offering the boxes again is all the cleanup
  // needed.
  if (!co_await RequestClaimCoroutine()) {
    OfferBoxes();
    co_return;
  }
  if (_currentType == OpenType::Many) co_await PlayManyAnimCoroutine();
  if (_currentType == OpenType::Once) co_await PlayOnceAnimCoroutine();
  OpenCollect();
}

Task<bool> LuckyBoxPopup::RequestClaimCoroutine() {
  const RequestPtr claim =
      co_await LMHTTP::Instance().ClaimLuckyBox(static_cast<int>(_currentType));
  if (!claim->IsSuccess()) {
    kWarningAlert.Open(claim);
    co_return false;
  }
  UpdateClaimData(claim->Data);
  // The new gem balance has been taken over by now, so it is right even if the prizes can't be
  // shown. The alert is not waited for, and the boxes come back behind it.
  if (HasItemForEachBox()) co_return true;
  kWarningAlert.Open(kUnplayableResult);
  co_return false;
}

void LuckyBoxPopup::UpdateClaimData(const Json& answer) {
  // Subscribers such as UpdateGem show the new balance from here.
  User::Me().Gem.Set(JsonWrapper::GetInt(answer, "usergem"));
  _itemList = ReadInts(answer["item"]);
  _inboxInfo = {.inboxID = JsonWrapper::GetInt(answer["reward"], "inboxID")};
}

bool LuckyBoxPopup::HasItemForEachBox() const {
  // Items are later used as unchecked indexes into 12 prizes, so 0 to 11 is accepted. One bad item
  // rejects the whole answer: for a single box, the items 3 and 12 fail although only the first
  // would be shown.
  const auto isPrize = [](int item) { return item >= 0 && item < std::ssize(VALUE_LIST); };
  return std::ssize(_itemList) >= (_currentType == OpenType::Many ? kManyBoxes : 1) &&
         std::ranges::all_of(_itemList, isPrize);
}

Routine LuckyBoxPopup::PlayOnceAnimCoroutine() {
  // The prize is put in place before the box starts to move, so no old one can appear.
  UpdateImages();
  _count = 1;
  _sub->Anim->SetTrigger("isStart");
  Play(_sfxOpenBox);
  co_await Seconds(kShakeSeconds);
  // The same trigger is fired twice: the first starts the shake, the second opens the box.
  _sub->Anim->SetTrigger("isStart");
  co_await Seconds(kOnlyPrizeSeconds);
}

Routine LuckyBoxPopup::PlayManyAnimCoroutine() {
  _count = 0;
  // The five results are filled in ahead, long before "isCompleteMany" brings them up.
  UpdateImages();
  UpdateOpenedDisplay();
  _sub->Anim->SetTrigger("isStart");
  co_await Seconds(kShakeSeconds);

  while (_count < kManyBoxes) {
    const bool isFirst = _count == 0;
    if (!isFirst) {
      // Every box but the first needs the animator moved on from the one before.
      _sub->Anim->SetTrigger("isCompleteOnce");
      co_await Seconds(kNextBoxSeconds);
    }
    // The old count is the index of the prize and the new one is the number of boxes opened: the
    // first pass shows item 0 and leaves 1, which OnCompleteOnceOpen then passes to the list.
    UpdateImage(_count++);
    _sub->Anim->SetTrigger("isStart");
    Play(_sfxOpenBox);
    // The first box takes 1.5 seconds here, and the other four take 3.5 each with the wait above.
    // With the shake and the results, five boxes last 19.5 seconds.
    co_await Seconds(isFirst ? kFirstPrizeSeconds : kLaterPrizeSeconds);
  }

  CloseOpendList();
  co_await Seconds(kPauseBeforeResults);
  _sub->Anim->SetBool("isCompleteMany", true);
  Play(_sfxResultList);
  co_await Seconds(kResultsSeconds);
}

void LuckyBoxPopup::OnCompleteOnceOpen() {
  // The list of opened prizes belongs to the opening of five only.
  if (_currentType == OpenType::Once) return;
  _opendListAnim->SetNodeActive(true);
  _opendListAnim->SetInteger("count", _count);
}

// ---- Collecting

void LuckyBoxPopup::OpenCollect() {
  DoFadeButton(_collectButton, 1);
  // Both box buttons have faded out by now, as even a single opening lasts 2.5 seconds against a
  // fade of 0.3.
  SetOpenButtonsInteractable(true);
}

void LuckyBoxPopup::Collect() {
  _collectButton->SetInteractable(false);
  StartRoutine(CollectCoroutine());
}

Routine LuckyBoxPopup::CollectCoroutine() {
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_COLLECT);
  // Without an inbox entry there is nothing to claim, and the boxes are offered straight away.
  if (_inboxInfo.inboxID > 0) {
    const InboxClaim claim = co_await CollectInboxEntry(
        _inboxInfo.inboxID, _collectButton->GetNode(), {.alert = kWarningAlert});
    // CloseCollect still runs after a failed claim, so the box doesn't stay in its opened state.
    if (!claim.IsSuccess()) Close();
  }
  CloseCollect();
}

void LuckyBoxPopup::CloseCollect() {
  _sub->Anim->SetBool("isCompleteMany", false);
  _sub->Anim->SetTrigger("isCollect");
  OfferBoxes();
}

// The common way back to the start, used when the popup is ready, after a failed opening and after
// collecting. It needs loaded products, since the reset writes the prices.
void LuckyBoxPopup::OfferBoxes() {
  _closeButton->SetNodeActive(true);
  DoFadeButton(_onceButton, 1);
  DoFadeButton(_manyButton, 1);
  ResetData();
}

void LuckyBoxPopup::ResetData() {
  _count = 0;
  _inboxInfo = {};
  CloseOpendList();
  UpdateButtonTexts();
  _currentType = OpenType::None;
  _collectButton->SetNodeActive(false);
  // Starts the next fade-in of this button from nothing.
  _collectButton->GetNode().Get<CanvasGroup>()->SetAlpha(0);
}

// ---- The view

void LuckyBoxPopup::UpdateGem(int gems) {
  // A negative balance is shown as 0.
  if (_gemText) _gemText->SetNumber(std::max(gems, 0), true);
  UpdateButtonTexts();
}

void LuckyBoxPopup::UpdateButtonTexts() {
  const auto show = [](const ProductInfo& product, Node& gemIcon, Text& price) {
    // The label follows the same test as Choose: with enough gems it shows the gem price and the
    // icon, otherwise the store price, so the player sees what a press will cost.
    const bool hasGems = User::Me().Gem.Get() >= product.gem;
    gemIcon.SetActive(hasGems);
    price.SetText(hasGems ? StringUtil::ToComma(product.gem) : "$" + PriceText(product.amount));
  };
  show(ProductOf(OpenType::Many), *_manyGemImageObj, *_manyGemText);
  show(ProductOf(OpenType::Once), *_onceGemImageObj, *_onceGemText);
}

void LuckyBoxPopup::UpdateDisplayCoins() {
  for (size_t i = 0; i < _model.coinsList.size(); ++i) {
    // The board must have an entry for every prize; at() throws if one is missing.
    _coinsList.at(i)
        ->GetInChildren<Text>(Inactive::Include)
        ->SetText(StringUtil::ToComma(_model.coinsList[i]));
  }
}

void LuckyBoxPopup::UpdateImages() {
  if (_currentType == OpenType::Once) return UpdateImage(0);
  // Reads five items without a check, so HasItemForEachBox must have passed.
  for (int i = 0; i < kManyBoxes; ++i) ShowPrize(*_itemManyResultObject.at(i), _itemList[i]);
}

// Uses the single result object, also for each box in turn when five are opened.
void LuckyBoxPopup::UpdateImage(int index) { ShowPrize(*_itemOnceResultObject, _itemList[index]); }

void LuckyBoxPopup::ShowPrize(const Node& prize, int item) const {
  prize.GetInChildren<Text>(Inactive::Include)
      ->SetText(StringUtil::ToComma(_model.coinsList[item]));
  // The board entry at the same index supplies the picture, so item 3 shows 300,000 with the
  // picture of the fourth entry.
  SetNativePicture(*prize.GetInChildren<Image>(Inactive::Include),
                   _coinsList.at(item)->GetInChildren<Image>(Inactive::Include)->GetPicture());
}

void LuckyBoxPopup::UpdateOpenedDisplay() {
  for (int i = 0; i < kManyBoxes; ++i) {
    _manyTextList.at(i)->SetText(
        fmt::format("{0} Coins ", StringUtil::ToComma(VALUE_LIST[_itemList[i]])));
    SetNativePicture(*_itemOpendImageList.at(i), _itemMiniImageList.at(0));
  }
}

void LuckyBoxPopup::CloseOpendList() {
  // An inactive list has nothing to reset. Otherwise the count goes back to 0 before the node is
  // switched off, so the next opening doesn't begin with the old one.
  if (!_opendListAnim->GetNode().IsActiveSelf()) return;
  _opendListAnim->SetInteger("count", 0);
  _opendListAnim->SetNodeActive(false);
}

void LuckyBoxPopup::SetOpenButtonsInteractable(bool interactable) {
  _onceButton->SetInteractable(interactable);
  _manyButton->SetInteractable(interactable);
}

}  // namespace lumora

/*
 * Runs a gem-priced slot from opening to payout. Ready loads the stakes, and once the opening
 * animation ends the slot runs with this popup as its game, calling back through IdleState,
 * PlayState and ResultState. GemSpin takes the stake from the shown gems and starts the reels,
 * Claim fetches the outcome and tells the reels where to stop, and ResultState counts the win and
 * collects it from the inbox. _spinType links these steps, and _isReady decides whether another
 * spin may follow.
 */
#include "features/minigames/lucky_spin/lucky_spin_popup.h"

#include "account/common/inbox_claim.h"
#include "account/common/store_purchase.h"
#include "app/core/constants.h"
#include "app/core/model/element_at.h"
#include "app/core/model/shop_category.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/counters/number_count.h"
#include "app/net/user/user.h"
#include "features/common/gem_stake.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr int kLastFillerID = 4;
constexpr float kCountSeconds = 1.5f;
constexpr float kHoldSeconds = 1;

}  // namespace

LUMORA_COMPONENT(LuckySpinPopup);

void LuckySpinPopup::Bind(Binder& b) {
  FeaturePopup::Bind(b);
  b.Field("_symbolEffectWaitTime", _symbolEffectWaitTime);
  b.Field("_resultInterval", _resultInterval);
  b.Field("_payTablePayList", _payTablePayList);
  b.Field("paytables", m_paytables);
  b.Field("_userGameText", _userGameText);
  b.Field("usableSpin", m_usableSpin);
  b.Field("unusableSpin", m_unusableSpin);
  b.Field("resultPanel", m_resultPanel);
  b.Field("_resultCoin", _resultCoin);
  b.Field("_winParticle", _winParticle);
  b.Field("_soundLuckySpinPopup", _soundLuckySpinPopup);
  b.Field("_soundLuckySpinSpin", _soundLuckySpinSpin);
  b.Field("_soundLuckySpinMultiBtn", _soundLuckySpinMultiBtn);
  b.Field("_soundLuckySpinWinCount", _soundLuckySpinWinCount);
  b.Handler("GemSpin", &LuckySpinPopup::GemSpin);
}

void LuckySpinPopup::OnCreate() {
  FeaturePopup::OnCreate();
  _noCaching = true;
  m_slot = GetNode().Get<SmallSlot>();
  for (int stake = 0; stake < kLuckySpinStakes; ++stake) {
    // Built in enum order, so the index in _typeBtn equals the stake's value.
    _typeBtn.emplace_back(*this, static_cast<LuckySpinType>(stake));
  }
}

Routine LuckySpinPopup::Ready() {
  if (!co_await Query(LMHTTP::Instance().QueryLuckySpin())) co_return;
  _model.ReadQuery(_queryData);
  // Stake() indexes the list by stake, so fewer than three entries leave the popup not ready.
  _isReady = std::ssize(_model.infoList) >= kLuckySpinStakes;
  InitUI();
  User::Me().Gem.Subscribe(this,
                           [this](int gems) { _userGameText->SetText(StringUtil::ToComma(gems)); });
}

void LuckySpinPopup::OpenAction() {
  FeaturePopup::OpenAction();
  m_slot->Init();
  SoundManager::Instance().PlayFX(_soundLuckySpinPopup);
  SendOpenEvent(Constants::HiEvents::LUCKYSPIN_START);
}

void LuckySpinPopup::OnOpenAnimCompleteListener() { m_slot->Run(*this); }

void LuckySpinPopup::CloseAction() {
  m_slot->Stop();
  // The counting sound is stopped here too, because closing can cut off DisplayResult before it
  // does so itself.
  SoundManager::Instance().StopFX(_soundLuckySpinWinCount.id);
}

// ---- The stakes

void LuckySpinPopup::InitUI() {
  // The highest stake that leaves some gems over.
  auto type = LuckySpinType::Gem1000;
  // Stakes rise with the index, so the last match is the highest. With 3000 gems, 3000 > 3000
  // fails and Gem1000 is chosen; with 3001 it is Gem3000. With 1000 or fewer nothing matches and
  // Gem1000 stays.
  for (int stake = 0; stake < kLuckySpinStakes; ++stake) {
    if (User::Me().Gem.Get() > _typeBtn[stake].UseGemNumber()) {
      type = static_cast<LuckySpinType>(stake);
    }
  }
  SetSpinType(type);
  ShowSpinButton(true);
}

void LuckySpinPopup::ClickTypeBtn(LuckySpinType type) {
  // Claim sends _spinType after the gems are taken, so the stake must not change during a spin.
  if (IsSpin()) return;
  SoundManager::Instance().PlayFX(_soundLuckySpinMultiBtn);
  SetSpinType(type);
}

void LuckySpinPopup::SetSpinType(LuckySpinType type) {
  _spinType = type;
  ShowPaytable();
  ShowTypeButtons();
}

void LuckySpinPopup::ShowPaytable() {
  for (int stake = 0; const Ref<Node>& paytable : m_paytables) {
    paytable->SetActive(stake++ == static_cast<int>(_spinType));
  }
  for (int line = 0; const Ref<Text>& text : _payTablePayList) {
    const std::optional<Coins> pay = ElementAt(_model.paytableInfo[_spinType], line++);
    // A line without an amount is emptied, so no figure of the previous stake stays visible.
    text->SetText(pay ? StringUtil::ToComma(*pay) : "");
  }
}

void LuckySpinPopup::ShowTypeButtons() const {
  for (const LuckySpinTypeBtn& button : _typeBtn) button.Show(_spinType, User::Me().Gem.Get());
}

void LuckySpinPopup::ShowSpinButton(bool usable) {
  m_usableSpin->SetActive(usable);
  m_unusableSpin->SetActive(!usable);
}

// Throws std::out_of_range if the server listed too few stakes.
const LuckySpinInfo& LuckySpinPopup::Stake() const {
  return _model.infoList.at(static_cast<size_t>(_spinType));
}

// ---- A spin

void LuckySpinPopup::GemSpin(bool force) {
  // The force flag matters only for this check; the stake is paid either way.
  if (!m_slot->CanSpin(force)) return;
  SoundManager::Instance().PlayFX(_soundLuckySpinSpin);
  // False means that a purchase has begun instead. BuyAndSpin calls GemSpin again when it
  // succeeds, so this call must end without starting the reels.
  if (!PayGem()) return;
  // The reels start in the next frame, and the gems are gone already.
  _closeButton->SetInteractable(false);
  m_slot->Play();
}

bool LuckySpinPopup::PayGem() {
  // Compares with the server's price, not with UseGemNumber, which only decides the button's look.
  // Gems equal to the price are enough and leave 0.
  if (User::Me().Gem.Get() < Stake().gem) {
    StartRoutine(BuyAndSpin());
    return false;
  }
  // Lowers only the local balance; the claim's answer later replaces it with the server's figure.
  AddGems(-Stake().gem);
  return true;
}

Routine LuckySpinPopup::BuyAndSpin() {
  const StorePurchase purchase = co_await BuyFromStore(
      {.productid = Stake().productid, .category = std::string(EnumName(ShopCategory::LuckySpin))});
  if (!purchase.IsSuccess()) co_return;
  // The bought gems are credited first, and the spin then pays its stake the usual way. With 200
  // gems, a stake of 1000 and 1000 bought, 1200 covers the stake and 200 remain.
  AddGems(purchase.reward.gems);
  GemSpin(false);
}

// Undoes the lock that GemSpin put on the close button.
void LuckySpinPopup::IdleState() { _closeButton->SetInteractable(true); }

void LuckySpinPopup::PlayState() { StartRoutine(Claim()); }

Routine LuckySpinPopup::Claim() {
  ShowSpinButton(false);
  // After a failure the stake stays off the shown gems until an answer tells them again.
  const RequestPtr claim = LMHTTP::Instance().ClaimLuckySpin(static_cast<int>(_spinType));
  co_await claim;

  if (claim->IsSuccess()) {
    _model.ReadClaim(claim->Data);
    User::Me().Gem.Set(_model.usergem);
    // The new balance can move a stake between its gem and money looks.
    ShowTypeButtons();
    // True means the reels accepted the symbols, and ResultState takes over from there. False
    // means they cannot show this result, so it falls through to the alert and closes, as a failed
    // claim does.
    if (m_slot->StopOnSymbols(_model.symbol, kLastFillerID)) co_return;
    co_await kErrorAlert.Open(kUnplayableResult);
  } else {
    co_await kErrorAlert.Open(claim);
  }
  Close();
}

Routine LuckySpinPopup::ResultState() {
  _winParticle->SetActive(true);
  co_await m_slot->HitSymbols(_symbolEffectWaitTime);
  co_await DisplayResult();
  // DisplayResult has just set this from the inbox claim, so a win that could not be collected
  // ends the popup instead of allowing another spin.
  if (!_isReady) {
    Close();
    co_return;
  }
  co_await Seconds(_resultInterval);
  _winParticle->SetActive(false);
  ShowSpinButton(true);
}

Routine LuckySpinPopup::DisplayResult() {
  SoundManager& sound = SoundManager::Instance();
  sound.PlayFX(_soundLuckySpinWinCount);
  m_resultPanel->SetActive(true);
  _resultCoin->SetNumber(_model.coin, kCountSeconds);
  // Waits exactly as long as the number counts, so the sound stops as the total is reached. The
  // total then stays for 1 second, 2.5 seconds in all.
  co_await Seconds(kCountSeconds);
  sound.StopFX(_soundLuckySpinWinCount.id);
  sound.PlayFX(Constants::Sound::COMMON_WIN_STOP);
  co_await Seconds(kHoldSeconds);
  _resultCoin->SetZero();
  m_resultPanel->SetActive(false);

  // The entry comes from the same answer as the coins just counted, so it must be collected before
  // the next claim overwrites inboxID.
  const InboxClaim claim =
      co_await CollectInboxEntry(_model.inboxID, _resultCoin->GetNode(), {.alert = kErrorAlert});
  _isReady = claim.IsSuccess();
  co_await NextFrame();
}

}  // namespace lumora

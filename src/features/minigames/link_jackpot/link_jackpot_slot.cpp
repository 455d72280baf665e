/*
 * Runs the link mini-game from the first spin to the collected prize. `Init` sets up both wheels
 * and hands this object to `SmallSlot`, whose states call back into `PlayState` and `ResultState`.
 * A coin result opens the prize popup, while a jackpot entry switches to the second wheel and
 * gives the player one more spin. Closing the prize popup claims the inbox entry and then clears
 * `_isIngameStauts`, which is what `OnGameStatus` waits for.
 */
#include "features/minigames/link_jackpot/link_jackpot_slot.h"

#include "account/common/inbox_claim.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/framework/widgets/point_event_trigger.h"
#include "features/minigames/link_jackpot/link_jackpot_game.h"
#include "features/minigames/link_jackpot/link_jackpot_reel_spins.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"

namespace lumora {
namespace {

// These name both the mode and the reel set passed to `SmallSlot`. The default of `_mode` in the
// class has to stay equal to `kNormal`.
constexpr char kNormal[] = "normal";
constexpr char kJackpot[] = "jackpot";
constexpr float kSpinSeconds = 3;
constexpr float kWinSeconds = 4;
constexpr float kSwitchStepSeconds = 1;
constexpr float kCollectedSeconds = 0.5f;

const LinkJackpotModel& Model() { return Lumora::Instance().Model->LinkJackpot; }

}  // namespace

LUMORA_COMPONENT(LinkJackpotSlot);

void LinkJackpotSlot::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_gameNormal", _gameNormal);
  b.Field("_gameJakcpot", _gameJakcpot);
  b.Field("_coinPos", _coinPos);
  b.Field("_spinButton", _spinButton);
  b.Field("_resultInterval", _resultInterval);
  b.Field("_reelNormal", _reelNormal);
  b.Field("_reelJackpot", _reelJackpot);
  b.Field("_horizontalSpin", _horizontalSpin);
  b.Field("_wheelNormal", _wheelNormal);
  b.Field("_wheelJackpot", _wheelJackpot);
  b.Field("_winNormal", _winNormal);
  b.Field("_winJackpot", _winJackpot);
}

void LinkJackpotSlot::Init(LinkJackpotGame& parent) {
  // Both wheels are on while their reels are set up; `InitReels` then switches the jackpot wheel
  // off.
  _gameNormal->SetActive(true);
  _gameJakcpot->SetActive(true);
  _anim = GetNode().GetInChildren<Animator>(Inactive::Include);
  _spinButton->onClick.Subscribe(this, &LinkJackpotSlot::OnSpinButton);
  _eventTrigger = _spinButton->GetNode().Get<PointEventTrigger>();
  if (_eventTrigger) {
    _eventTrigger->OnClick.Subscribe(this, &LinkJackpotSlot::OnPointerClick);
    _eventTrigger->OnEnter.Subscribe(this, &LinkJackpotSlot::OnPointerEnter);
    _eventTrigger->OnExit.Subscribe(this, &LinkJackpotSlot::OnPointerExit);
  }
  _linkGame = parent;
  // Set before the states run: while it is false, `OnGameStatus` ends at once.
  _isIngameStauts = true;
  m_slot = GetNode().Get<SmallSlot>();
  InitReels();
  m_slot->Run(*this);
}

void LinkJackpotSlot::InitReels() {
  // The coin wheel turns towards the positive end of its axis.
  _horizontalSpin->reverse = true;
  m_slot->Init();
  m_slot->InitReels(*_reelJackpot, kJackpot);

  _gameNormal->SetActive(true);
  _reelJackpot->SetNodeActive(false);
  _gameJakcpot->SetActive(false);
  _reelController = _reelNormal;
  _mode = kNormal;
  m_slot->UseReels(*_reelNormal, kNormal);
}

Routine LinkJackpotSlot::OnGameStatus() {
  co_await While([this] { return _isIngameStauts; });
}

void LinkJackpotSlot::Close() { m_slot->Stop(); }

void LinkJackpotSlot::OnSpinButton() {
  m_slot->Play();
  // Hidden after the press, so each wheel gets one press; `JackpotCourotine` brings the button
  // back for the second wheel.
  _spinButton->SetNodeActive(false);
}

void LinkJackpotSlot::Spin(bool force) {
  if (m_slot->CanSpin(force)) m_slot->Play();
}

bool LinkJackpotSlot::IsSpin() const { return m_slot->IsSpin(); }

void LinkJackpotSlot::PlayState() {
  SetSpinEffect(true, false);
  StartRoutine(OnSpinRequestHandler());
}

// `clear` wins over `active` and turns both effects off. Otherwise the current wheel gets `active`
// and the other its opposite, so exactly one of them is lit.
void LinkJackpotSlot::SetSpinEffect(bool active, bool clear) {
  if (clear) {
    _wheelNormal->SetActive(false);
    _wheelJackpot->SetActive(false);
  } else if (_mode == kNormal) {
    _wheelNormal->SetActive(active);
    _wheelJackpot->SetActive(!active);
  } else if (_mode == kJackpot) {
    _wheelNormal->SetActive(!active);
    _wheelJackpot->SetActive(active);
  }
}

Routine LinkJackpotSlot::OnSpinRequestHandler() {
  co_await Seconds(kSpinSeconds);
  const std::vector<int> symbols =
      _mode == kNormal ? Model().GetNormalSymbols() : Model().GetJackpotSymbols();
  if (m_slot->StopOnColumns({symbols})) co_return;

  // A stop that the wheel does not have: the prize is left in the inbox, where it can be claimed.
  _reelController->StopSpin(/*forceStop=*/false);
  // From here on `ResultState` returns before it shows a win or a prize popup, and `ClosePopup`
  // starts no claim.
  m_collecting = true;
  co_await kErrorAlert.Open(kUnplayableResult);
  _isIngameStauts = false;
}

Routine LinkJackpotSlot::ResultState() {
  SetSpinEffect(false, true);
  if (m_collecting) co_return;

  const Ref<Node> win = _mode == kNormal ? _winNormal : _winJackpot;
  win->SetActive(true);
  co_await m_slot->HitSymbols(kWinSeconds);
  win->SetActive(false);

  // The mode is tested as well as the flag: `isJackpot` can still be true after the second wheel's
  // spin, which must end in the jackpot popup and not in another switch.
  if (_mode == kNormal && Model().isJackpot) {
    // Started without waiting, so this state ends after `_resultInterval` while the switch is
    // still going on. The player can't press spin until the switch shows the button again.
    StartRoutine(JackpotCourotine());
  } else if (_mode == kNormal) {
    co_await _linkGame->OpenTotalWin({this, &LinkJackpotSlot::ClosePopup});
  } else {
    co_await _linkGame->OpenJackpotPopup({this, &LinkJackpotSlot::ClosePopup});
  }
  co_await Seconds(_resultInterval);
}

Routine LinkJackpotSlot::JackpotCourotine() {
  co_await _linkGame->OpenJackpotGameStart();
  co_await Seconds(kSwitchStepSeconds);
  if (_anim) _anim->SetTrigger("Nomal_to_Jackpot");
  co_await Seconds(kSwitchStepSeconds);
  // The mode, the controller and the slot's reels change together, because `OnSpinRequestHandler`
  // picks the symbols by `_mode` but stops a failed spin through `_reelController`.
  _mode = kJackpot;
  _gameNormal->SetActive(false);
  _reelJackpot->SetNodeActive(true);
  _gameJakcpot->SetActive(true);
  _reelController = _reelJackpot;
  m_slot->UseReels(*_reelJackpot, kJackpot);
  co_await Seconds(kSwitchStepSeconds);
  _spinButton->SetNodeActive(true);
}

// Also when the popup could not be shown: the prize is collected all the same.
void LinkJackpotSlot::ClosePopup(const Ref<CustomPopup>& /*popup*/) {
  // The exchange sets the flag and tests its old value in one step, so a second call can't claim
  // again.
  if (std::exchange(m_collecting, true)) return;
  StartRoutine(CloseCoroutine());
}

Routine LinkJackpotSlot::CloseCoroutine() {
  // A failed claim leaves the prize in the inbox, and the mini-game ends all the same.
  const InboxClaim claim = co_await CollectInboxEntry(Model().inboxID, _coinPos);
  // Waits for the coins to arrive at `_coinPos` before the mini-game ends.
  if (claim.IsSuccess()) co_await claim.flight;
  co_await Seconds(kCollectedSeconds);
  _isIngameStauts = false;
}

}  // namespace lumora

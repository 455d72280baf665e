#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "games/slot74/slot74.h"
#include "games/slot74/slot74_popups.h"
#include "platform/routines/signal.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/runs/choice.h"

namespace lumora {
namespace {

constexpr float kMusicFade = 0.5f;
constexpr float kStartPopupSeconds = 30;
constexpr float kRetriggerPopupSeconds = 3;
constexpr float kEndPopupSeconds = 30;

struct Pick {
  int choice = 0;
  int count = 0;
};

}  // namespace

// The player picks a kind of free spins; the pick goes to the server, and its answer is the run's
// first spin. An answer that awards other spins than the pick showed shows the pick's first, and
// the rest as spins won again once that spin has been shown.
Routine Slot74::OpenFreeGamePopup() {
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL);
  SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFade);
  const Reply<Pick> picked;
  const Slot74_GoldenSymbolInfo golden =
      m_goldenSymInfo.value_or(Slot74_GoldenSymbolInfo::At(model->totalBet.Get()));
  co_await ShowNewPopupWith<Slot74_FreeSpinStartPopup>(
      *this, PopupEntry{.templateName = POPUP_FREE_START, .dim = kPopupDim},
      [this, picked, golden](Slot74_FreeSpinStartPopup& popup) {
        PlaySound("FreeStartPopupSFX");
        popup.Init(model->totalBet.Get(), golden, model->freeSpins.Get(), kStartPopupSeconds,
                   [picked](AutoClosePopup::CloseType, int choice, int count) {
                     picked.Set({choice, count});
                   });
      });
  StopSound("FreeStartPopupSFX");
  if (!picked.IsSet()) {
    // Without its popup the kind cannot be picked; the run waits for the next visit.
    slotHandler->OnSlotFailure("The choice of free spins could not be shown.");
    co_await Reply<Json>{};
  }
  const Pick pick = picked.Get();
  if (pick.choice >= 1 && pick.choice <= Slot74_GoldenSymbolInfo::kTiers) {
    freespinMode = FREESPIN_MODE_X + std::to_string(pick.choice);
    SetMode(freespinMode);
  }
  const Json answer = co_await SendChoice(this, pick.choice);

  const int awarded = JsonWrapper::GetInt(answer, "freespin");
  _isFSFirstIndexRetrigger = awarded != pick.count;
  // The count shown is the pick's, also where the answer agrees with it.
  _preFreeSpinCount = pick.count;
  _choiceCount = awarded;
  model->isFreeSpinStart.Set(true);
  model->freeSpinCount.Set(0);
  model->freeSpins.Set(_preFreeSpinCount);
  OnFreespinProgress(0, _preFreeSpinCount);
  co_await NextFrame();
  PlayFreespinBGM();
  if (m_State == SlotState::EnterState) m_State = SlotState::IdleState;  // Or no spin starts.
  SpinAnswer(*this, answer);
}

Routine Slot74::OpenExtraPopup() {
  co_await ShowNewPopupWith<Slot74_FreeSpinRetriggerPopup>(
      *this, PopupEntry{.templateName = POPUP_FREE_RETRIGGER, .dim = kPopupDim},
      [this](Slot74_FreeSpinRetriggerPopup& popup) {
        PlaySound("FreeRetriggerSFX");
        popup.Init(model->freekind.Get(), kRetriggerPopupSeconds);
      });
  StopSound("AlarmSFX");
  co_await NextFrame();
}

Routine Slot74::FreeSpinsResultPopupCoroutine(Coins winCoins) {
  _preFreeSpinCount = 0;
  SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFade);
  const Coins totalBet = model->totalBet.Get();
  if (winCoins >= totalBet) PlaySound("CongratulPopupSFX");
  co_await ShowNewPopup<Slot74_FreeSpinEndPopup>(
      *this, PopupEntry{.templateName = POPUP_FREE_END, .dim = kPopupDim}, winCoins, totalBet,
      kEndPopupSeconds, AutoClosePopup::CloseCallback{}, winCoins < totalBet);
}

// ---- The bet tiers

// Only while the base game rests: a bet change would void a run that has begun.
Routine Slot74::OpenBetChoicePopup(bool isEnter) {
  if (_isOpenedBetChoicePopup || !IsBetChangeAllowed()) co_return;
  PlaySound("BetChoicePopupSFX");
  _isOpenedBetChoicePopup = true;
  co_await ShowNewPopupWith<Slot74_BetChoicePopup>(
      *this, PopupEntry{.templateName = POPUP_BET_CHOICE, .dim = kPopupDim},
      [this, isEnter](Slot74_BetChoicePopup& popup) {
        popup.Init({}, [this](int index) { OnBetChoice(index); }, isEnter);
      });
  _isOpenedBetChoicePopup = false;
}

}  // namespace lumora

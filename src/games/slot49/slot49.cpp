#include "games/slot49/slot49.h"

#include "framework/popups/popup_manager.h"
#include "games/slot49/slot49_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/image.h"
#include "slot/app/paytable/slot_paytable_popup.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/popups/paytable_buttons.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kPopupSeconds = 30;
constexpr float kExtraPopupSeconds = 4;
constexpr float kCountAfterExtraOpens = 1.5f;
constexpr float kLightFadeSeconds = 0.5f;
constexpr int kStartSpinSoundCount = 2;
constexpr Coins kTopTierBets = 30;
constexpr Coins kHighTierBets = 10;
constexpr float kPaytableDim = 0.5f;

}  // namespace

LUMORA_COMPONENT(Slot49);

void Slot49::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_leftRolling", _leftRolling);
  b.Field("_rightRolling", _rightRolling);
  b.Field("_aniPopupBG", _aniPopupBG);
}

int Slot49::WinTierOf(Coins win, Coins totalBet, bool isFreeSpinStart) {
  if (win >= kTopTierBets * totalBet) return 4;
  if (win >= kHighTierBets * totalBet) return 3;
  if (win > 0 || isFreeSpinStart) return 2;
  return 1;
}

// ---- Entering and leaving

void Slot49::OnSlotMachineEnter() {
  static constexpr PopupEntry kPopups[] = {{SLOT_JACKPOT_POPUP_ID, {}, 0.0f},
                                           {SLOT_FREESPIN_POPUP_ID, {}, 0.0f},
                                           {SLOT_FREESPIN_EXTRA_POPUP_ID, {}, 0.0f},
                                           {SLOT_FREESPIN_RESULT_POPUP_ID, {}, 0.0f}};
  CachePopups(*this, kPopups);
  InitPaytableButton();
  SetActiveNeonSign(true);
  // A scatter lights only while every reel before it lit one; each lights a note higher.
  m_scatters = LandingCue({.symbol = OfRole(*this, SymbolRole::Scatter),
                           .lights = Chain(),
                           .state = SymbolState::APPEAR,
                           .sounds = Sounds("_sndArrScatterAppear"),
                           .soundIndex = [](const LandingTally& t) { return t.reels; },
                           .quietOnForcedStop = false});
  Watch(m_scatters);
  VeskSlotMachine::OnSlotMachineEnter();
}

void Slot49::OnSlotMachineExit() {
  SetActiveNeonSign(false);
  VeskSlotMachine::OnSlotMachineExit();
}

void Slot49::SetActiveNeonSign(bool on) {
  if (!_aniPopupBG) return;
  _aniPopupBG->GetNode().SetActive(on);
  if (on) {
    _aniPopupBG->Loop("loop");
  } else {
    _aniPopupBG->ClearTracks();
  }
}

void Slot49::InitPaytableButton() { TakeOverPaytableButtons({this, &Slot49::OpenPaytable}); }

// While the paytable is up the sign is drawn with the popups, and afterwards with the game again.
void Slot49::OpenPaytable() {
  SetActiveNeonSign(false);
  const auto drawWith = [sign = _aniPopupBG](Layer layer, SortingLayer sortingLayer) {
    if (!sign) return;
    sign->GetNode().SetLayerRecursively(layer);
    sign->SetSortingLayer(sortingLayer);
  };
  PopupManager::Instance().OpenAsync<SlotPaytablePopup>(
      PopupOptions::New(model->assetBundleName, SlotPaytablePopup::kName, SlotPaytablePopup::kName,
                        kPaytableDim),
      {this,
       [this, drawWith](SlotPaytablePopup& popup) {
         popup.Init(model->kind(), {});
         drawWith(Layer::Popup, SortingLayer::Popup);
       }},
      {this, [drawWith] { drawWith(Layer::Default, SortingLayer::Default); }});
}

// ---- The lights

void Slot49::FadeLight(const std::vector<Ref<Image>>& lights, int from, int to) {
  if (from >= 0 && from < std::ssize(lights) && lights[from]) {
    FadeTo(lights[from], 0, kLightFadeSeconds);
  }
  if (to >= 0 && to < std::ssize(lights) && lights[to]) FadeTo(lights[to], 1, kLightFadeSeconds);
}

void Slot49::SetLeftRoling() {
  if (_leftRolling.empty()) return;
  const int next = (_oldLeftRollingIdx + 1) % std::ssize(_leftRolling);
  FadeLight(_leftRolling, _oldLeftRollingIdx, next);
  _oldLeftRollingIdx = next;
}

void Slot49::SetRightRolling() {
  if (_oldRightRollingIdx == _rightRollingIdx) return;
  FadeLight(_rightRolling, _oldRightRollingIdx, _rightRollingIdx);
  _oldRightRollingIdx = _rightRollingIdx;
}

void Slot49::SetRightRollingIndex(Coins win) {
  _rightRollingIdx = WinTierOf(win, model->totalBet.Get(), model->isFreeSpinStart.Get());
}

// ---- The spin

Routine Slot49::SpinState() {
  _rightRollingIdx = 0;
  _playStopSFX = true;
  _playSkipSFX = true;
  SetActiveNeonSign(false);
  SetLeftRoling();
  SetRightRolling();
  co_await VeskSlotMachine::SpinState();
}

void Slot49::PlaySpinSFX() {
  const SoundList& starts = Sounds("_sndArrStartSpin");
  PlaySFX(RandomSound(SoundList(
      starts.begin(), starts.begin() + std::min<int>(kStartSpinSoundCount, std::ssize(starts)))));
  VeskSlotMachine::PlaySpinSFX();
}

// A stop pressed while the reels turn silences their stops for the spin, and sounds once.
void Slot49::StopSpin(bool forceStop) {
  if (forceStop && m_State == SlotState::SpinState) {
    _playStopSFX = false;
    PlaySkipSpinSFX();
  }
  VeskSlotMachine::StopSpin(forceStop);
}

void Slot49::PlaySkipSpinSFX() {
  if (!std::exchange(_playSkipSFX, false)) return;
  PlaySound("_skipSpinSFX");
}

// Each reel has a stop sound of its own, in place of the engine's.
void Slot49::OnReelSlowdownEndHandler(int reelIndex, Reel& /*reel*/) { PlayStopSFX(reelIndex); }

void Slot49::PlayStopSFX(int reelIndex) {
  if (_playStopSFX) PlaySFX(SoundAt(Sounds("_sndArrReelStop"), reelIndex));
}

// ---- The result

// A big win that is a jackpot shows the coin-up and then the game's jackpot popup. The win's tier
// lights at once (it would otherwise be put out by the next spin before it was ever shown).
Routine Slot49::ResultState() {
  const SpinResult result = BeginResult();
  const Coins win = WinOf(result);
  AnimateSetRightRolling();
  SetRightRollingIndex(win);
  SetRightRolling();
  WeighWin(win);
  if (_isBigwin) StartBeside(result.jackpot == 1 ? OpenJackpotPopup(win) : OpenBigwinPopup(win));
  co_await Inline(ShowWins(result));
  co_await Inline(AwaitBigWin());
  co_await Inline(EndResult(result, CoinsToCredit(result)));
}

Routine Slot49::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  SetActiveNeonSign(true);
  co_await VeskSlotMachine::HitSymbolsAndDrawPaylinesCoroutine(std::move(spinData));
}

Routine Slot49::OpenJackpotPopup(Coins coins) {
  SetActiveNeonSign(true);
  co_await OpenCoinUpPopup(coins, /*sound=*/false, {}, {});
  SetActiveNeonSign(false);
  co_await ShowPopupWith<Slot49_JackpotPopup>(
      SLOT_JACKPOT_POPUP_ID, [this, coins](Slot49_JackpotPopup& popup) {
        popup.Init(coins, model->totalBet.Get(), 0, kPopupSeconds, {}, {});
        PlaySFX(Sound("_sndBigWin"), {.repeat = kEndlessRepeat});
      });
  SetActiveNeonSign(true);
  StopSound("_sndBigWin");
}

// ---- Free spins

// Neither popup is told the spins: the counter tells them.
Routine Slot49::OpenFreeGamePopup() {
  co_await ShowPopupWith<Slot49_FreespinPopup>(
      SLOT_FREESPIN_POPUP_ID,
      [](Slot49_FreespinPopup& popup) { popup.Init(/*isExtra=*/false, kPopupSeconds); });
  StopScatterSFX();
}

// The counter takes the added spins while the popup is still up.
Routine Slot49::OpenExtraPopup() {
  RoutineHandle showing = StartRoutine(ShowPopupWith<Slot49_FreespinExtraPopup>(
      SLOT_FREESPIN_EXTRA_POPUP_ID,
      [](Slot49_FreespinExtraPopup& popup) { popup.Init(/*isExtra=*/true, kExtraPopupSeconds); }));
  co_await Seconds(kCountAfterExtraOpens);
  ShowFreeSpinCounts();
  co_await showing;
}

// A run that won nothing ends without a popup.
Routine Slot49::FreeSpinsResultPopupCoroutine(Coins winCoins) {
  if (winCoins == 0) co_return;
  co_await ShowPopup<Slot49_FreespinResultPopup>(SLOT_FREESPIN_RESULT_POPUP_ID, winCoins,
                                                 model->totalBet.Get(), kPopupSeconds);
}

}  // namespace lumora

// The coin respin: its start, the coins that fly into the meter, its end with the jackpot, and
// coming back into it.

#include <limits>
#include <utility>

#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot83/slot83.h"
#include "games/slot83/slot83_displays.h"
#include "games/slot83/slot83_popups.h"
#include "games/slot83/slot83_wheel.h"
#include "platform/animation/skeleton.h"
#include "platform/tweens/tweens.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/displays/jackpot_pay.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kMusicFade = 0.5f;
constexpr float kPopupSeconds = 30;
constexpr float kAfterRespinPopup = 0.5f;
// A coin shrinks into its slot as it flies, and hops over the board on its way.
constexpr Vec3 kCoinInSlotScale{0.32f, 0.2f, 1};
constexpr float kCoinSeconds = 0.5f;  // A flying coin's `duration`.
constexpr float kCoinJumpHeight = 3;  // It hops once on its way to its slot.

Ref<Skeleton> SkeletonOf(const Ref<Node>& coin) {
  return coin ? coin->GetInChildren<Skeleton>() : nullptr;
}

}  // namespace

// ---- The start

Routine Slot83::RespinCoroutine(SpinResult spinData) {
  ShowRespinReels(/*respinOnly=*/true);
  ResetSymbols(true);
  SoundManager::Instance().StopBGM();
  PlayRespinSFX();
  if (_reelHUD) _reelHUD->SetMode(BONUS_MODE);
  if (_bonusHUD) {
    _bonusHUD->UpdateJackpotCoins(model->progs.Get());
    _bonusHUD->SetMode(BONUS_MODE);
    _bonusHUD->OnRespinActive(BONUS_MODE, NUM_RESPIN);
  }
  co_await OpenRespinPopup();
  if (respinType == ResultRespinSymbolsType::STICKY_SYMBOLS) {
    StartRoutine(ShowStickySymbolsForRespin(spinData.extras, respinDataStartIndex, true));
  }
}

Routine Slot83::OpenRespinPopup() {
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL);
  const int freeSpins = model->freeSpins.Get();
  co_await ShowNewPopup<Slot83_BonusStartPopup>(*this, POPUP_BONUS_START, freeSpins, kPopupSeconds);
  SetMode(BONUS_MODE, /*force=*/true);
  co_await Seconds(kAfterRespinPopup);
  if (PopupManager::Instance().GetPopup<Slot83_WheelPopup>()) {
    co_await CloseLeftoverWheelPopup();
    co_await NextFrame();
  }
}

// ---- The coins

// Every coin on the three reels flies at once to the next slot of the meter, reel by reel and
// from the lowest row up. The result does not wait for them.
void Slot83::MoveCoinsCoroutine() {
  for (int r = 0; r < kRespinReels && r < m_ReelController->GetCount(); ++r) {
    const Reel& reel = m_ReelController->GetReel(r);
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      Symbol& symbol = reel.GetSymbol(row);
      if (symbol.ID() != SYMBOL_COIN) continue;
      _hasCoin = true;
      MoveCoinObjectInSymbol(symbol);
    }
  }
}

void Slot83::MoveCoinObjectInSymbol(Symbol& coin) {
  if (!_bonusHUD) return;
  const std::optional<Slot83_BonusHUD::MoveCoinInfo> slot = _bonusHUD->GetInfo();
  // A coin past the meter's last slot counts without a flight.
  if (!slot || !_moveObjPool || !_canvas) {
    _bonusHUD->UpdateJackpotBoard();
    return;
  }
  if (!m_coinFlights) {
    m_coinFlights.emplace(*_moveObjPool, _canvas,
                          FlightPlan{.seconds = kCoinSeconds,
                                     .ease = Ease::InOutCubic,
                                     .move = Jumping(kCoinJumpHeight, 1)});
  }
  const Ref<Node> flying = m_coinFlights->Add(coin.GetNode().WorldPosition(), slot->Pos);
  if (!flying) return;
  flying->SetSiblingIndex(std::numeric_limits<int>::max());  // Drawn over the others.
  const float duration = kCoinSeconds;
  if (const Ref<Skeleton> skeleton = SkeletonOf(flying)) {
    skeleton->Play("bonusCollect");
    ScaleTo(skeleton->GetNode(), kCoinInSlotScale, duration).Ease(Ease::InOutCubic);
  }
  PlaySFX(_sfxCoinMove);
  StartRoutine(m_coinFlights->FlyAll(
      m_ReelController, slot->Pos, [this, info = *slot](const Flights::Landing& landing) {
        if (_bonusHUD) _bonusHUD->UpdateCoinCount(info);
        PlaySFX(_sfxCoinCollect);
        if (const Ref<Skeleton> skeleton = SkeletonOf(landing.object)) {
          KillTweens(skeleton->GetNode());
          skeleton->GetNode().SetLocalScale({1, 1, 1});
        }
      }));
}

// ---- The end

Routine Slot83::RespinEndCoroutine() {
  const JackpotType type = GetJackpotType();
  if (type != JackpotType::NONE) co_await OpenJackpotPopup(type, GetJackpotCoin());
  UpdateJackpotProgressNumber();
  ShowRespinReels(/*respinOnly=*/false);
  // The board goes back that the wheel kept as it started this respin, in memory or, where the
  // respin was under way before a restart, on the device. A respin that began in this visit
  // without the wheel has no board of its own: what the device holds then is the board of a run
  // that was resumed, which the run's end puts back, and a board that an earlier run kept in
  // memory stays where it is.
  const bool reentered = std::exchange(m_respinReentered, false);
  if (std::exchange(m_boardSavedForRespin, false) || (reentered && !HasSavedSymbols())) {
    LoadSymbols();
    if (HasSavedSymbols()) StartRoutine(ShowScatterSymbolsMute());
  } else {
    StopLoopHitSymbolsAndDrawPaylines();
    ClearPaylines();
  }
  KeepRunBoardAgain();
}

const PaylineHitInfo* Slot83::FirstJackpotPay() const {
  return model->spinResult ? FirstJackpotLinePay(*model->spinResult, kJackpotLine) : nullptr;
}

Slot83::JackpotType Slot83::GetJackpotType() const {
  if (!model->spinResult) return JackpotType::NONE;
  const JackpotPay won =
      FindJackpotPay(model->progs.Get(), model->spinResult->paylineHitDataList, kJackpotLine);
  return won.IsWon() ? static_cast<JackpotType>(won.tier) : JackpotType::NONE;
}

Coins Slot83::GetJackpotCoin() const {
  const PaylineHitInfo* pay = FirstJackpotPay();
  return pay ? pay->pay : 0;
}

Coins Slot83::GetJackpotCoin(JackpotType type) const {
  if (type == JackpotType::NONE || !model->spinResult) return 0;
  return model->spinResult->progs.Get(static_cast<int>(type), 0);
}

// A pay that names no jackpot still hands the displays the amounts again, unchanged.
void Slot83::UpdateJackpotProgressNumber() {
  const PaylineHitInfo* pay = FirstJackpotPay();
  if (!pay) return;
  model->progs.Set(
      WithJackpotAmount(model->progs.Get(), static_cast<int>(GetJackpotType()), pay->prog));
}

Routine Slot83::OpenJackpotPopup(JackpotType type, Coins /*coins*/) {
  SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFade);
  if (_jackpotHUD) _jackpotHUD->StartJackpotAnimatin(type);
  const Coins amount = GetJackpotCoin(type);
  co_await OpenCoinUpPopup(amount, /*sound=*/true, {}, {});
  co_await ShowNewPopup<Slot83_JackpotPopup>(*this, POPUP_JACKPOT, type, amount, kPopupSeconds);
  if (_jackpotHUD) _jackpotHUD->StopJackpotAnimation();
}

// ---- Coming back into a running respin

void Slot83::HandlingReentryRespin() {
  m_respinReentered = true;
  _prevRespinCnt = model->respin;
  SetMode(BONUS_MODE, /*force=*/true);
  if (_reelHUD) _reelHUD->SetMode(BONUS_MODE);
  if (_bonusHUD) {
    _bonusHUD->SetMode(BONUS_MODE);
    _bonusHUD->OnRespinActive(BONUS_MODE, NUM_RESPIN);
    _bonusHUD->UpdateJackpotCoins(model->progs.Get());
    // Without the count the meter starts empty.
    _bonusHUD->UpdateReentryCoinCount(static_cast<int>(model->enterExtras.Get(0, 0)));
  }
  ShowRespinReels(/*respinOnly=*/true);
  if (_bonusHUD) _bonusHUD->UpdateCount(std::max(model->respin - 1, 0));
  FillRespinReelsWithCoins();
}

}  // namespace lumora

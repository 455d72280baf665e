// The wallet, the common popups, and what happens between spins.

#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/model/slot_info.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/framework/scenes/scene_loader.h"
#include "app/net/user/user.h"
#include "slot/app/scene/slot_scene.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/engine/model/slot_model.h"

namespace lumora {
namespace {

constexpr const char* kNoCommonFreespinResultPopup =
    "프리스핀 결과 공통 팝업은 준비되어 있지 않습니다.";

// The wrapper keeps its own copy of the callback, so a popup may close long after the function
// that opened it has returned.
PopupCallback IgnoringPopup(Callback<> callback) {
  return PopupCallback::Unowned([callback] { callback(); });
}

}  // namespace

// ---- The wallet

// Its spins cost nothing, and its wins are credited together by its result popup.
bool SlotScene::IsGiftedGame() const { return _slotInfo && _slotInfo->IsFreegame; }

// A balance equal to the bet is enough: 100 coins cover a bet of 100 but not one of 101. A gifted
// game passes whatever the balance.
bool SlotScene::CheckCoin(Coins totalBet) {
  return IsGiftedGame() || User::Me().Coin.Get() >= totalBet;
}

// Checks the balance itself, so the caller need not have asked first. On false nothing has been
// taken; a gifted game gives true without a deduction.
bool SlotScene::PayCoin(Coins totalBet) {
  if (!CheckCoin(totalBet)) return false;
  if (!IsGiftedGame()) User::Me().SubtractCoin(totalBet);
  return true;
}

void SlotScene::EarnCoin(Coins totalWinCoin) {
  if (!IsGiftedGame()) User::Me().AddCoin(totalWinCoin);
}

// ---- Wins

WinType SlotScene::DetermineWinType(Coins winCoin, Coins totalBet) const {
  return _winMultipleDic.Classify(winCoin, totalBet);
}

// More than a question: it stores the class, which the big win popup shows later. Ask it about the
// same win before opening that popup, or the popup gets the class of an earlier one.
bool SlotScene::IsBigWin(Coins winCoin, Coins totalBet) {
  _latestWinType = DetermineWinType(winCoin, totalBet);
  return _latestWinType != WinType::NORMAL;
}

// The popup calls this with its own counting time, and the win box starts counting then. Whether
// free spins are running is looked up at that moment, not when the callback is made.
Callback<float> SlotScene::CountAlong(Coins winCoin) {
  return {m_machine.Get(), [this, winCoin](float duration) {
            // During free spins the box shows the run's total instead of this single win, so the
            // machine converts the time to one for the total. Without a machine the popup's time
            // is used as it is.
            if (_model && _model->isFreeSpin.Get()) {
              _ui->OnWinSpin(_model->totalFreespinWinCoin.Get(),
                             m_machine ? m_machine->RunTotalCountTime(duration) : duration);
            } else {
              _ui->OnWinSpin(winCoin, duration);
            }
          }};
}

// The class comes from the last `IsBigWin` call and is not worked out again from `winCoin`.
void SlotScene::OpenCommonBigwinPopup(Coins winCoin, Coins currentLinebet, int lines,
                                      Callback<> onCloseCallback) {
  Lumora::Instance().Popup->OpenSlotWin(winCoin, currentLinebet, lines, _latestWinType,
                                        CountAlong(winCoin), IgnoringPopup(onCloseCallback));
}

void SlotScene::OpenCommonJackpotPopup(Coins winCoin, Coins currentLinebet, int lines,
                                       Callback<> onCloseCallback) {
  Lumora::Instance().Popup->OpenSlotJackpot(winCoin, currentLinebet, lines, CountAlong(winCoin),
                                            IgnoringPopup(onCloseCallback));
}

// The callback runs before this returns, so a caller must be ready for it by the time of the call.
void SlotScene::OpenCommonEpicwinPopup(Coins /*winCoin*/, Coins /*currentLinebet*/, int /*lines*/,
                                       Callback<> onCloseCallback) {
  onCloseCallback();
}

void SlotScene::OpenCommonCoinUpPopup(Coins winCoin, Coins currentLinebet, bool sound,
                                      SoundClip bgmAudio, SoundClip winCountAudio,
                                      Callback<> onCloseCallback, std::optional<float> duration) {
  // Only a missing duration falls back to the constant; a given 0 is passed on as 0.
  Lumora::Instance().Popup->OpenCoinAnimation(
      winCoin, currentLinebet, sound, bgmAudio, winCountAudio, CountAlong(winCoin),
      IgnoringPopup(onCloseCallback), duration.value_or(Constants::Slot::COIN_UP_DURATION_TIME));
}

// There is no common result popup: a game shows its run's end with a popup of its own. One that
// asks for it anyway is told so, and goes on once the notice is closed.
void SlotScene::OpenCommonFreespinResultPopup(Coins /*winCoin*/, Callback<> onCloseCallback) {
  Lumora::Instance().Popup->OpenSystemAlert(kNoCommonFreespinResultPopup, "OK", "WARNING",
                                            IgnoringPopup(onCloseCallback),
                                            LMPopupManager::kUsualDim);
}

// ---- The machine's states

void SlotScene::SetState(SlotState state) { _lastState = std::exchange(_currentState, state); }

// The state is stored first, because the UI and the branches below need both the new and the
// previous one. Idle to Spin leaves `_lastState` at Idle and starts the spin display; entering
// Spin from another state skips that step.
void SlotScene::OnStateChange(SlotState state) {
  SetState(state);
  _ui->OnStateChange(_currentState, _lastState);

  if (state == SlotState::IdleState) {
    OnIdle();
  } else if (state == SlotState::SpinState && _lastState == SlotState::IdleState) {
    _ui->SpinStateFromIdle();
  } else if (state == SlotState::ResultState) {
    DoResultState();
  }
}

void SlotScene::DoResultState() { _ui->ResultState(); }

// Level changes are applied on each return to idle, also within a run. While free spins or respins
// remain, the early return keeps server popups from breaking into the run.
void SlotScene::OnIdle() {
  Lumora::Instance().Model->ApplyLevelInfo();
  if (_model->FreeSpinsContinue() || _model->respin > 0) return _ui->FreeSpinIdleState();

  if (!SceneLoader::LastSceneName().empty()) InterruptForServerPopups();
  _ui->NormalIdleState();
}

// Auto spin goes off before the queue starts, so the machine does not carry on by itself behind
// the popups. With an empty list it stays as the player set it.
void SlotScene::InterruptForServerPopups() {
  Lumora& app = Lumora::Instance();
  if (app.Model->PopupList.empty()) return;
  _model->activateAutoSpin.Set(false);
  app.Popup->StartQueue(app.Model->PopupList);
}

// Leaves an open popup alone instead of starting the queue over it, and does not touch auto spin.
void SlotScene::OnActivateHandler(WaitForHTTPReq& /*request*/) {
  Lumora& app = Lumora::Instance();
  if (!app.Popup->IsAnyOpened()) app.Popup->StartQueue(app.Model->PopupList);
}

// Shows the stamp notice and, if `checkNow` is set, the collection after it. `stamps` is a
// reference, so `checkNow` is read as it stands once the notice has opened.
Routine SlotScene::InterludeEndResultCoroutine() {
  Lumora& app = Lumora::Instance();
  const StampCollectionModel& stamps = app.Model->StampCollection;
  if (!stamps.bReceiveStamp || !User::Me().EnableStampNoti) co_return;

  const Ref<CustomPopup> notice = (co_await app.Popup->OpenStampReceive())->Popup;
  if (!stamps.checkNow) co_return;
  // The wait ends when the notice is hidden, and also when it has been destroyed and the reference
  // tests false.
  co_await While([notice] { return notice && notice->GetNode().IsActiveSelf(); });
  co_await app.Popup->OpenStampCollection();
}

// The playing check comes first because the machine is used below without a test of its own.
// States other than the three named here ignore the key.
void SlotScene::PressedSpaceBar() {
  if (!m_isPlaying) return;
  if (_currentState == SlotState::IdleState) {
    m_machine->Spin();
  } else if (_currentState == SlotState::SpinState || _currentState == SlotState::ResultState) {
    m_machine->StopSpin(/*forceStop=*/true);
  }
}

}  // namespace lumora

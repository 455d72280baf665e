#include "games/slot74/slot74_mini_game.h"

#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "games/slot74/slot74.h"
#include "games/slot74/slot74_popups.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

// The picks are made for the player after as many frames as the machine's counter, growing by
// 0.1 a frame, takes to pass its limit.
float IdleSecondsOfCounter() {
  const float frames = Slot74::JACKPOT_CHOICE_AUTO_CLOSE_TIME / 0.1f;
  return frames / static_cast<float>(std::max(Clock::TargetFrameRate(), 1));
}

}  // namespace

LUMORA_COMPONENT(Slot74_MiniGameHUD);

void Slot74_MiniGameHUD::Bind(Binder& b) {
  JackpotPickBoard::Bind(b);
  b.Field("_sfxJackpotPopup", _sfxJackpotPopup);
}

Routine Slot74_MiniGameHUD::Run(Ref<Slot74> machine, int jackpotType, Coins jackpotCoin,
                                Coins keepCoin, std::function<bool()> takeStepSkip) {
  co_await RunSequence(
      jackpotType, {.pacing = {.idleSeconds = IdleSecondsOfCounter(), .stepSeconds = kStepSeconds},
                    .takeStepSkip = std::move(takeStepSkip),
                    .afterWinSeconds = kAfterWin});
  machine->StartJackpotBoard();
  co_await OpenJackpotPopup(machine, jackpotType, jackpotCoin, keepCoin);
  HideJackpotItem();
  ResetGame();
  Hide();
  if (!machine->model->isRespinEnd) SoundManager::Instance().ResumeBGM();
}

// The pick music ends; the spin's win counts up, and the jackpot's popup follows.
Routine Slot74_MiniGameHUD::OpenJackpotPopup(Ref<Slot74> machine, int jackpotType,
                                             Coins jackpotCoin, Coins keepCoin) {
  SoundManager::Instance().StopBGM();
  co_await Seconds(kBeforePopup);
  SoundManager::Instance().PauseBGM();
  co_await machine->OpenCoinUpPopup(keepCoin, /*sound=*/true, {}, {});
  const Coins totalBet = machine->model->totalBet.Get();
  co_await ShowNewPopupWith<Slot74_JackpotPopup>(
      *machine, PopupEntry{.templateName = SLOT74_JACKPOT_POPUP, .dim = Slot74::kPopupDim},
      [this, jackpotType, jackpotCoin, totalBet](Slot74_JackpotPopup& popup) {
        SoundManager::Instance().PlayFX(_sfxJackpotPopup);
        popup.Init(static_cast<Slot74::JackpotType>(jackpotType), jackpotCoin, totalBet,
                   kPopupSeconds, {}, false);
      });
}

}  // namespace lumora

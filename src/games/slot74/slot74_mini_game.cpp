#include "games/slot74/slot74_mini_game.h"

#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "games/slot74/slot74.h"
#include "games/slot74/slot74_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/base/log.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

// The machine's pick counter grows by 0.1 a frame; past `JACKPOT_CHOICE_AUTO_CLOSE_TIME` it picks
// for the player, that is after this many frames.
constexpr int kAutoPickFrames = static_cast<int>(Slot74::JACKPOT_CHOICE_AUTO_CLOSE_TIME * 10);

}  // namespace

LUMORA_COMPONENT(Slot74_MiniGameHUD);

void Slot74_MiniGameHUD::Bind(Binder& b) {
  JackpotPickBoard::Bind(b);
  b.Field("_sfxJackpotPopup", _sfxJackpotPopup);
  b.Field("_transfromList", _transfromList);
  b.Field("floatHeight", floatHeight);
}

// Once the board takes picks, the lanterns begin to float.
Routine Slot74_MiniGameHUD::StartSeq(int jackpotType) {
  co_await Inline(JackpotPickBoard::StartSeq(jackpotType));
  if (IsMinigameReady()) m_yoyo = StartRoutine(YoyoItems(kFloatRowDelay));
}

Routine Slot74_MiniGameHUD::YoyoItems(float lineDelay) {
  for (int i = 0; i < std::ssize(_transfromList); ++i) {
    if (i % kFloatRow == 0) co_await Seconds(lineDelay);
    StartFloat(i);
  }
}

void Slot74_MiniGameHUD::YoyoItems() {
  for (int i = 0; i < std::ssize(_transfromList); ++i) StartFloat(i);
}

// An item floats only while it is face down.
void Slot74_MiniGameHUD::StartFloat(int item) {
  const Ref<Node>& node = _transfromList[item];
  if (!node) return;
  if (item < std::ssize(m_Buttons) && m_Buttons[item] && !IsFaceDown(*m_Buttons[item])) return;
  m_restY.resize(_transfromList.size(), 0);
  m_floating.resize(_transfromList.size(), false);
  if (!m_floating[item]) m_restY[item] = node->LocalPosition().y;
  KillTweens(node);
  m_floating[item] = true;
  MoveYTo(node, m_restY[item] + floatHeight, kFloatSeconds)
      .Ease(Ease::InOutSine)
      .Loops(kForever, LoopStyle::Yoyo);
}

bool Slot74_MiniGameHUD::IsFloating(int item) const {
  return item >= 0 && item < std::ssize(m_floating) && m_floating[item];
}

void Slot74_MiniGameHUD::YoyoStop(int item) {
  if (!IsFloating(item)) return;
  KillTweens(_transfromList[item]);
  m_floating[item] = false;
}

void Slot74_MiniGameHUD::YoyoStopAll() {
  m_yoyo.Stop();
  for (int i = 0; i < std::ssize(m_floating); ++i) YoyoStop(i);
}

void Slot74_MiniGameHUD::YoyoTransformReset() {
  YoyoStopAll();
  for (int i = 0; i < std::ssize(m_restY) && i < std::ssize(_transfromList); ++i) {
    if (const Ref<Node>& node = _transfromList[i]) {
      Vec3 at = node->LocalPosition();
      at.y = m_restY[i];
      node->SetLocalPosition(at);
    }
  }
}

// A picked lantern stops where it is; the last match stops them all.
void Slot74_MiniGameHUD::OnFrame() {
  if (IsComplete()) {
    YoyoStopAll();
    return;
  }
  for (int i = 0; i < std::ssize(m_floating) && i < std::ssize(m_Buttons); ++i) {
    if (m_floating[i] && m_Buttons[i] && !IsFaceDown(*m_Buttons[i])) YoyoStop(i);
  }
}

Routine Slot74_MiniGameHUD::Run(Ref<Slot74> machine, int jackpotType, Coins jackpotCoin,
                                Coins keepCoin, std::function<bool()> takeStepSkip) {
  Show();
  Play(jackpotType, nullptr);
  co_await PickUntilMatched(std::move(takeStepSkip));
  if (!revealedItems().empty()) co_await PlayWinAni(kBeforeWin);
  machine->StartJackpotBoard();
  // The lanterns left show the rest of the order, so that every jackpot stands three times.
  RevealRest();
  co_await OpenJackpotPopup(machine, jackpotType, jackpotCoin, keepCoin);
  YoyoTransformReset();
  HideJackpotItem();
  ResetGame();
  Hide();
  if (!machine->model->isRespinEnd) SoundManager::Instance().ResumeBGM();
}

// The counter starts as the board opens, intro and all, and grows by one step a pass, so by
// frames and not by time. Past its limit, and on each stop press, a lantern is picked for the
// player; a press before the board takes picks is spent on nothing.
Routine Slot74_MiniGameHUD::PickUntilMatched(std::function<bool()> takeStepSkip) {
  const auto stepSkipped = [&takeStepSkip] { return takeStepSkip && takeStepSkip(); };
  int counter = 0;
  while (!IsComplete()) {
    if (counter > kAutoPickFrames || stepSkipped()) {
      if (IsMinigameReady() && !FlipItem()) {
        LogWarning("A jackpot board ran out of lanterns before its last match");
        break;
      }
      // The last match's cheer is timed from the match itself.
      if (IsComplete()) break;
      co_await Seconds(kStepSeconds);
      stepSkipped();
    }
    co_await NextFrame();
    ++counter;
  }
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
                   kPopupSeconds, {this, [this] { ReturnItemsToRest(); }}, false);
      });
}

// Every lantern stops its cheer and shows its cover again.
void Slot74_MiniGameHUD::ReturnItemsToRest() {
  for (const Ref<Button>& button : m_Buttons) {
    const Ref<Skeleton> face = button ? FaceOf(*button) : nullptr;
    if (!face) continue;
    face->Play(kRestAnimation, /*loop=*/false);
    face->SetSkin(kCoverSkin);
    face->SetToSetupPose();
  }
}

}  // namespace lumora

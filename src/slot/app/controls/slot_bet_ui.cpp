/*
 * Steps the total bet up and down and shows what follows from it. A tap passes the throttle in
 * StepBetOnTap, then UpdateBet locks the buttons and hands the bet to the machine, whose callback
 * unlocks them. The displayed number follows the model through OnUpdateTotalBet, not the tap. That
 * method also starts the unlock message and the stamp guide, while a level change can announce a
 * longer list of bets.
 */
#include "slot/app/controls/slot_bet_ui.h"

#include <fmt/format.h>

#include <array>

#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/slot_info.h"
#include "app/framework/counters/number_count.h"
#include "app/net/user/user.h"
#include "framework/sound/sound_manager.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/fill_tween.h"
#include "platform/ui/text.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {
namespace {

// The total bet from which each bar of the stamp guide is full.
constexpr std::array<Coins, 5> kStampChanceBets{0, 10'000, 50'000, 100'000, 500'000};
constexpr float kBarSeconds = 0.15f;
constexpr float kGuideStaySeconds = 1.5f;
constexpr float kGuideFadeSeconds = 0.5f;

// Six steps of 0.4 s take 2.4 s and end at full alpha; with the 2.6 s stay, a message stands for 5
// s.
constexpr std::array kBlinkAlphas{0.5f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f};
constexpr float kBlinkSeconds = 0.4f;
constexpr float kMessageStaySeconds = 2.6f;

}  // namespace

LUMORA_COMPONENT(SlotBetUI);

void SlotBetUI::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("downButton", m_downButton);
  b.Field("upButton", m_upButton);
  b.Field("totalBet", m_totalBet);
  b.Field("message", m_message);
  b.Field("messageText", m_messageText);
  b.Field("stampGuide", m_stampGuide);
}

void SlotBetUI::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  SetIsBettingUpdating(false);
  StepBetOnTap(*m_downButton, &SlotMachine::GetPrevBet);
  StepBetOnTap(*m_upButton, &SlotMachine::GetNextBet);
  // Every spin's answer sets the bet again, which is no change.
  slot->model->totalBet.SubscribeDistinct(this, &SlotBetUI::OnUpdateTotalBet);
  // The user's event is not part of this module, so the subscription is kept and OnExit cancels
  // it.
  m_levelSubscription = User::Me().OnUpdateLevel.Subscribe(this, &SlotBetUI::UpdateLevelInfo);
}

void SlotBetUI::StepBetOnTap(Button& button, Coins (SlotMachine::*step)() const) {
  // Each button has its own throttle time, held by pointer because the handler can't change its
  // captured copies. The step is called on the tap, so it starts from the bet of that moment.
  button.onClick.Subscribe(this, [this, step, deafUntil = std::make_shared<double>(0)] {
    if (Clock::RealTime() < *deafUntil) return;
    *deafUntil = Clock::RealTime() + THROTTLE_FIRST_MS / 1000;
    UpdateBet((*slot.*step)());
  });
}

void SlotBetUI::UpdateBet(Coins nextLineBet) {
  // OnUpdateTotalBet and NormalIdleState can enable the buttons while a bet is still pending, so
  // this flag, not the locked buttons, keeps a second one out.
  if (m_isBettingUpdating) return;
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_CLOSE);
  SetIsBettingUpdating(true);
  // Set before the bet goes out, so that OnUpdateTotalBet shows the stamp guide for it. The bet a
  // game opens with fills the bars without showing the guide.
  m_changedByUser = true;
  slot->SetBet(nextLineBet, {this, [this] { SetIsBettingUpdating(false); }});
}

void SlotBetUI::SetIsBettingUpdating(bool updating) {
  m_isBettingUpdating = updating;
  if (updating) {
    LockButtons();
  } else {
    UpdateButtonState();
  }
}

void SlotBetUI::LockButtons() {
  m_downButton->SetInteractable(false);
  m_upButton->SetInteractable(false);
}

void SlotBetUI::UpdateButtonState() {
  // The bet stays fixed during free games, whichever end of the list it is at.
  if (Lumora::Instance().CurrentSlotInfo->IsFreegame) return LockButtons();
  m_downButton->SetInteractable(!slot->IsFirstBet());
  m_upButton->SetInteractable(!slot->IsLastBet());
}

void SlotBetUI::OnUpdateTotalBet(Coins totalBet) {
  m_totalBet->SetNumber(totalBet, true);
  const int unlockLevel = slot->model->prevBetRange.unlockLevel;
  // Only the highest bet now available hints at the next unlock, such as "Lv.20" for an unlock
  // level of 20. In the top range there is nothing left to unlock.
  if (slot->IsLastBet() && unlockLevel != MAX_UNLOCKLEVEL) {
    Announce(BET_UNLOCKLV + std::to_string(unlockLevel));
  }
  if (m_stampGuide) ShowStampProbGuidePopup(totalBet, m_changedByUser);
  UpdateButtonState();
}

void SlotBetUI::UpdateLevelInfo(const LevelInfo& levelInfo) {
  BaseSlotModel& model = *slot->model;
  // Setting the range can change betList, so its size is taken first. A level that leaves the
  // number of bets as it was announces nothing.
  const int betsBefore = model.betList.size();
  model.SetPrevBetRange(levelInfo.Level, false);
  if (model.betList.size() != betsBefore) Announce(BET_INCREASED);
}

void SlotBetUI::SetBetPopText(std::string text) { m_messageText->SetText(std::move(text)); }

void SlotBetUI::Announce(std::string message) {
  SetBetPopText(std::move(message));
  StartRoutine(BlinkMessage());
}

Routine SlotBetUI::BlinkMessage() {
  m_message->SetActive(true);
  for (const float alpha : kBlinkAlphas) {
    co_await Seconds(kBlinkSeconds);
    m_messageText->SetAlpha(alpha);
  }
  co_await Seconds(kMessageStaySeconds);
  m_message->SetActive(false);
}

// The blink ends with the module, and would leave its message standing.
void SlotBetUI::OnDeactivate() {
  if (m_message) m_message->SetActive(false);
}

void SlotBetUI::ShowStampProbGuidePopup(Coins totalBet, bool show) {
  for (size_t i = 0; i < kStampChanceBets.size(); ++i) {
    Image& bar = *m_stampGuide->Find(fmt::format("gage ({})", i + 1))->Get<Image>();
    // A bet of 60,000 reaches the first three limits, so it fills "gage (1)" to "gage (3)" and
    // empties the other two.
    const float fill = totalBet >= kStampChanceBets[i] ? 1 : 0;
    KillTweens(bar);
    if (show) {
      FillTo(bar, fill, kBarSeconds);
    } else {
      bar.SetFillAmount(fill);
    }
  }

  CanvasGroup& group = m_stampGuide->GetOrAdd<CanvasGroup>();
  // A fade left from the previous bet would go on lowering the alpha that is reset here.
  KillTweens(group);
  group.SetAlpha(1);
  if (!show) return;
  m_stampGuide->SetActive(true);
  // The guide stays for 1.5 s, fades for 0.5 s and is then switched off; another change of bet
  // starts this over.
  FadeTo(group, 0, kGuideFadeSeconds)
      .Delay(kGuideStaySeconds)
      .OnComplete({this, [this] { m_stampGuide->SetActive(false); }});
}

}  // namespace lumora

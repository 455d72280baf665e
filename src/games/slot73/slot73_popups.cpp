#include "games/slot73/slot73_popups.h"

#include <iterator>

#include "framework/counting/animated_number_count.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

LUMORA_COMPONENT(Slot73_FreespinsPopup);
LUMORA_COMPONENT(Slot73_ExtraPopup);
LUMORA_COMPONENT(Slot73_TotalPopup);
LUMORA_COMPONENT(Slot73_JackpotPopup);

// ---- The run's total

void Slot73_TotalPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("m_TimeForAppear", m_TimeForAppear);
}

void Slot73_TotalPopup::Init(Coins totalWinCoin, Coins /*lineBet*/, float autoCloseDelay,
                             CloseCallback onCloseCallback) {
  ResultPopup::Init(totalWinCoin, /*totalBet=*/0, autoCloseDelay, std::move(onCloseCallback));
}

// ---- The jackpot

void Slot73_JackpotPopup::Bind(Binder& b) {
  JackpotWinPopup::Bind(b);
  b.Field("_SFXClosePopup", _SFXClosePopup);
  b.Field("closeWaitTime", closeWaitTime);
}

void Slot73_JackpotPopup::Init(int jackpotType, Coins coins, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  m_jackpotMoney = coins;
  m_jackpotIndex = jackpotType;
  m_endedByArt = false;
  if (const Ref<Text> text = AmountText()) text->SetColor(Color{1, 1, 1, 1});
  JackpotWinPopup::Init(coins, autoCloseDelay, std::move(onCloseCallback));
}

// The amount waits, at 0, for the art's "nostart".
Routine Slot73_JackpotPopup::Opening() {
  if (m_CoinsText) {
    m_CoinsText->SetNumber(0, false);
    m_CoinsText->GetNode().SetActive(false);
  }
  co_await Inline(GamePopup::Opening());
  if (!m_Skeleton) co_return;
  if (m_jackpotIndex >= 0 && m_jackpotIndex < std::ssize(kSkins)) {
    m_Skeleton->SetSkin(kSkins[m_jackpotIndex]);
    m_Skeleton->SetToSetupPose();
  }
  // The opening has reset the art, and its listeners with it: the events are heard once a showing.
  m_Skeleton->onEvent.Subscribe(this, &Slot73_JackpotPopup::OnEvent);
}

void Slot73_JackpotPopup::OnEvent(const std::string& name) {
  if (name == "nostart" && m_CoinsText) {
    m_CoinsText->GetNode().SetActive(true);
    m_CoinsText->SetNumber(static_cast<int64_t>(m_jackpotMoney), true);
  } else if (name == "bgend" && !m_endedByArt) {
    m_endedByArt = true;
    Close();
  }
}

// Closed by its art, the amount fades out first; by its timer it closes at once.
Routine Slot73_JackpotPopup::Outro() {
  if (!m_endedByArt) co_return;
  PlaySFX(_SFXClosePopup);
  if (const Ref<Text> text = AmountText()) FadeTo(text, 0, kTextFade);
  co_await Seconds(closeWaitTime);
}

}  // namespace lumora

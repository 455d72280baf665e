#include "games/slot06/slot6_jackpot_hud.h"

#include "app/framework/scenes/vesk_scene.h"
#include "framework/counting/animated_number_count.h"
#include "games/slot06/slot6.h"
#include "platform/animation/skeleton.h"
#include "platform/events/watch.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr int kNoTier = -1;
constexpr Coins kLongAmount = 1'000'000'000'000;
constexpr float kLongAmountShrink = 3;

}  // namespace

LUMORA_COMPONENT(Slot6_JackpotHUD);

void Slot6_JackpotHUD::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("m_JackpotAncArray", m_JackpotTxtArray);
  b.Field("m_JackpotSkelArray", m_JackpotSkelArray);
}

void Slot6_JackpotHUD::OnInitSlotUI(SlotUI& slotUI) {
  m_JackpotFontSize.clear();
  for (const Ref<AnimatedNumberCount>& amount : m_JackpotTxtArray) {
    m_JackpotFontSize.push_back(amount->text()->FontSize());
  }
  JackpotHUD::OnInitSlotUI(slotUI);
  WatchEveryFrame(
      this, [this] { return slot->reelController()->IsSpin(); },
      [this](bool spins) {
        if (spins) OnReelsStart();
      });
}

void Slot6_JackpotHUD::ShowAmount(int tier, Coins amount, bool isFirst) {
  if (tier > 0) {
    const float shrink = amount >= kLongAmount ? kLongAmountShrink : 0;
    m_JackpotTxtArray[tier]->text()->SetFontSize(m_JackpotFontSize[tier] - shrink);
  }
  JackpotHUD::ShowAmount(tier, amount, isFirst);
}

void Slot6_JackpotHUD::OnReelsStart() {
  if (slot->model->isRespinTrigger()) return;
  m_JackpotCount = 0;
  SetJackpotState(kNoTier);
}

void Slot6_JackpotHUD::AppearJackpotSymbol(int count) {
  m_JackpotCount += count;
  if (m_JackpotCount < Slot6::kLeastJackpotCount) return;
  const int lowestTier = static_cast<int>(m_JackpotTxtArray.size()) - 1;
  SetJackpotState(lowestTier - (m_JackpotCount - Slot6::kLeastJackpotCount));
}

void Slot6_JackpotHUD::SetJackpotState(int targetIndex) {
  for (int tier = 0; tier < std::ssize(m_JackpotTxtArray); ++tier) {
    m_JackpotTxtArray[tier]->GetNode().SetActive(tier != targetIndex);
  }
  for (int tier = 0; tier < std::ssize(m_JackpotSkelArray); ++tier) {
    m_JackpotSkelArray[tier]->GetNode().SetActive(tier == targetIndex);
    if (tier == targetIndex) m_JackpotSkelArray[tier]->Loop("win");
  }
}

LUMORA_COMPONENT(Slot6_JackpotCountTrigger);

void Slot6_JackpotCountTrigger::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("jackpotCount", jackpotCount);
}

void Slot6_JackpotCountTrigger::OnStart() {
  if (const Ref<VeskScene> scene = VeskScene::runningScene()) {
    m_JackpotHUD = scene->GetNode().GetInChildren<Slot6_JackpotHUD>();
  }
  GetNode().Get<Symbol>()->OnChageState.Subscribe(this, &Slot6_JackpotCountTrigger::OnSymbolState);
}

void Slot6_JackpotCountTrigger::OnSymbolState(SymbolParam param) {
  if (param.state == SymbolState::APPEAR && m_JackpotHUD) {
    m_JackpotHUD->AppearJackpotSymbol(jackpotCount);
  }
}

}  // namespace lumora

/*
 * Shows or hides a decoration by the current stage. SetUI keeps the stage that it applied, and
 * OnFrame calls it again only when the model's stage differs.
 */
#include "features/events/bingo/bingo_stage_ui.h"

#include "features/events/bingo/bingo_pop_view.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(BingoStageUI);

void BingoStageUI::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("UIStage", UIStage);
  b.Field("isEqual", isEqual);
}

void BingoStageUI::SetUI() {
  stage = Bingo().CurrentStage;
  SetNodeActive(isEqual ? stage == UIStage : stage >= UIStage);
}

void BingoStageUI::OnFrame() {
  if (stage != Bingo().CurrentStage) SetUI();
}

}  // namespace lumora

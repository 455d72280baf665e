#pragma once

#include "app/core/model/bingo_model.h"
#include "platform/scene/component.h"

namespace lumora {

// A decoration that shows in one stage, or from one stage on.
class BingoStageUI final : public Component {
 public:
  void Bind(Binder& b) override;

  void SetUI();

  BingoStage UIStage = BingoStage::Stage1;
  bool isEqual = false;  // In that stage only.

 private:
  void OnStart() override { SetUI(); }
  void OnFrame() override;

  BingoStage stage = BingoStage::Stage1;
};

}  // namespace lumora

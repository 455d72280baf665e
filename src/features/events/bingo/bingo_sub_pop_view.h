#pragma once

#include "features/events/bingo/bingo_pop_view.h"

namespace lumora {

class Button;
class Text;

// The notice that the draws are at their maximum, or that some are waiting.
class BingoSubPopView final : public IBingoPopView {
 public:
  void Bind(Binder& b) override;

  void Open() override;

 private:
  void OnCreate() override;

  Ref<Node> Maximum;
  Ref<Node> Draws;
  Ref<Text> DrawsText;
  Ref<Button> ReadyBT;
  Ref<Button> CloseBT;
};

}  // namespace lumora

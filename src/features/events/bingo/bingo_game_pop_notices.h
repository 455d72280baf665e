/*
 * Declares two popups that open over the board and close themselves; only the help popup overrides
 * Open, because its texts come from the bingo model.
 */
#pragma once

#include "features/events/bingo/bingo_pop_view.h"

namespace lumora {

class Button;
class Text;

// The rules, with the event's period.
class BingoGamePopHelp final : public IBingoGamePopView {
 public:
  void Bind(Binder& b) override;

  void Open() override;

 private:
  void OnCreate() override;

  Ref<Button> _CloseButton;
  Ref<Text> _topText;
  Ref<Text> _bottomText;
};

class BingoGamePopOops final : public IBingoGamePopView {
 public:
  void Bind(Binder& b) override;

 private:
  void OnCreate() override;

  Ref<Button> _OkButton;
};

}  // namespace lumora

#pragma once

#include "app/core/popups/popup_arguments.h"
#include "app/framework/popups/custom_popup.h"

namespace lumora {

class Text;

// Shows what a gifted free game has won. Closing it pays that, and ends the gift.
class SlotFreespinResultPopup final : public CustomPopup,
                                      public TakesArguments<SlotFreespinResultArguments> {
 public:
  void Bind(Binder& b) override;
  void SetArguments(const SlotFreespinResultArguments& arguments) override {
    _winCoin = arguments.winCoin;
  }

 private:
  Routine Ready() override;
  void CloseAction() override;

  Ref<Text> _coin;
  Coins _winCoin = 0;
};

}  // namespace lumora

#pragma once

#include <optional>

#include "app/core/model/bingo_model.h"
#include "features/events/bingo/bingo_pop_view.h"
#include "platform/routines/routine.h"

namespace lumora {

class Button;
class Text;

// Sells two packs of draws. The button of a pack that the server does not offer is hidden.
class BingoGamePopPurchase final : public IBingoGamePopView {
 public:
  void Bind(Binder& b) override;

  void Init(BingoGameView& parent) override;

 private:
  using Pack = std::optional<BingoModel::BingoProductInfo>;

  void OnCreate() override;

  void BuyBronzePack() { StartRoutine(BuyProduct(_bronzePack.value())); }
  void BuyGoldPack() { StartRoutine(BuyProduct(_goldPack.value())); }
  Routine BuyProduct(BingoModel::BingoProductInfo pack);

  Ref<Button> _CloseButton;
  Ref<Button> _BronzeButton;
  Ref<Button> _GoldButton;
  Ref<Text> m_bronzeDraws;
  Ref<Text> m_goldDraws;
  Pack _bronzePack;
  Pack _goldPack;
};

}  // namespace lumora

/*
 * Offers up to two packs of draws and runs the store purchase for the one pressed. Init sorts the
 * model's products into two slots and sets up their buttons; a press starts BuyProduct with a copy
 * of the slot's pack, which waits for the store and then updates the board. A slot must be filled
 * before its handler runs, since the handler reads it with value().
 */
#include "features/events/bingo/bingo_game_pop_purchase.h"

#include <fmt/format.h>

#include "account/common/reward_text.h"
#include "account/common/store_purchase.h"
#include "app/core/model/inbox_model.h"
#include "app/core/model/shop_category.h"
#include "features/events/bingo/bingo_game_view.h"
#include "features/events/bingo/bingo_popup.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

// The count alone tells the packs apart: 5 draws make a product bronze, and another count makes it
// gold.
constexpr int kBronzeDraws = 5;

void ShowPack(const std::optional<BingoModel::BingoProductInfo>& pack, Button& button,
              Text& draws) {
  button.SetNodeActive(pack.has_value());
  draws.SetText(pack ? fmt::format("{} DRAWS", pack->count) : "");
  if (pack) button.GetNode().Find("Label")->Get<Text>()->SetText("$ " + PriceText(pack->amount));
}

}  // namespace

LUMORA_COMPONENT(BingoGamePopPurchase);

void BingoGamePopPurchase::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_CloseButton", _CloseButton);
  b.Field("_BronzeButton", _BronzeButton);
  b.Field("_GoldButton", _GoldButton);
  b.Field("bronzeDraws", m_bronzeDraws);
  b.Field("goldDraws", m_goldDraws);
}

void BingoGamePopPurchase::OnCreate() {
  _CloseButton->onClick.Subscribe(this, [this] { Close(); });
  _BronzeButton->onClick.Subscribe(this, &BingoGamePopPurchase::BuyBronzePack);
  _GoldButton->onClick.Subscribe(this, &BingoGamePopPurchase::BuyGoldPack);
}

void BingoGamePopPurchase::Init(BingoGameView& parent) {
  IBingoGamePopView::Init(parent);
  _bronzePack = _goldPack = std::nullopt;
  // A later product of the same kind replaces an earlier one: counts of 5, 12 and 30 leave 30 in
  // gold.
  for (const BingoModel::BingoProductInfo& product : Bingo().productList) {
    (product.count == kBronzeDraws ? _bronzePack : _goldPack) = product;
  }
  ShowPack(_bronzePack, *_BronzeButton, *m_bronzeDraws);
  ShowPack(_goldPack, *_GoldButton, *m_goldDraws);
}

Routine BingoGamePopPurchase::BuyProduct(BingoModel::BingoProductInfo pack) {
  // Only a reward of the bingo category starts a query; for others there is no request to wait
  // for.
  const auto refresh = [this](const InboxReward& reward) {
    return reward.Category == InboxModel::CAT_BINGO ? _parent->Popup().QueryBingo() : nullptr;
  };
  const StorePurchase purchase = co_await BuyFromStore(
      {.productid = pack.productID, .category = CategoryText(ShopCategory::Bingo)},
      {.refresh = refresh, .reportsCancel = true});
  if (!purchase.IsSuccess()) co_return;
  _parent->UpdateLeftdrawsText();
  Close();
}

}  // namespace lumora

#pragma once

#include <vector>

#include "app/net/store/product_info.h"
#include "features/bonus/daily_spin/daily_spin_panel.h"
#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/events/event.h"

namespace lumora {

class Text;

// One pack. The number of its spins is drawn by the template.
class DailySpinShopItem final : public Component {
 public:
  void Bind(Binder& b) override;

  void SetData(ProductInfo info);

  Event<const ProductInfo&> OnBuy;

 private:
  void OnCreate() override;
  void OnDeactivate() override { _info = {}; }
  void OnBuyClick() { OnBuy.Raise(_info); }

  Ref<Button> _buyButton;
  Ref<Text> _price;
  ProductInfo _info;
};

// The packs of paid spins.
class DailySpinShop final : public DailySpinPanel {
 public:
  void Bind(Binder& b) override;

  void Init(Callback<const ProductInfo&> onBuy);
  // An item for which there is no product is hidden.
  void Open(const std::vector<ProductInfo>& products);

 private:
  void OnCreate() override;
  void OnBuy(const ProductInfo& product);

  std::vector<Ref<DailySpinShopItem>> _items;
  SFXAudioClipInfo _shopSound;
  Callback<const ProductInfo&> _cb;
};

}  // namespace lumora

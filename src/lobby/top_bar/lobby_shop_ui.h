#pragma once

#include "platform/render/picture.h"
#include "slot/app/screen/lobby_ui_module.h"

namespace lumora {

class Animator;
class Image;
class Text;
struct Remaintime;

// The look of the shop button: whether an offer, a shop bonus or a sale is on.
class LobbyShopUI final : public LobbyUIModule {
 public:
  void Bind(Binder& b) override;
  void Init() override;
  void Dispose() override;

  // Redraws from the shop's model.
  void CheckOffer();

 private:
  void OnOfferUpdate() { CheckOffer(); }
  void StartCountdown(int seconds);
  void UpdateRemainSeconds(const Remaintime* countdown);
  void ShowSale();

  Ref<Animator> _single;  // The button without an offer.
  Ref<Animator> _multy;
  Ref<Image> _singleSaleValue;
  Ref<Image> _multySaleValue;
  Ref<Image> _singleSaleText;
  Ref<Image> _multySaleText;
  Picture _2xSprite;
  Picture _3xSprite;
  Picture _1stSprite;
  Picture _offerSprite;
  Picture _saleSprite;
  Ref<Node> _offer;
  Ref<Text> _reaminTime;
  Ref<Animator> _currentShopAnim;
};

}  // namespace lumora

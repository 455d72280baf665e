/*
 * Draws the shop button from the shop's model and keeps it current. CheckOffer picks one of two
 * button variants, sets its animator flags and pictures, and starts the countdown of an offer.
 * When the time is up, UpdateRemainSeconds stops listening and queries the offer again; an OFFER
 * notice from the server leads back to CheckOffer.
 */
#include "lobby/top_bar/lobby_shop_ui.h"

#include "app/core/countdown/remain_time_checker.h"
#include "app/core/model/lm_model.h"
#include "app/core/requests/lm_http.h"
#include "lobby/widgets/clock_text.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumora {

LUMORA_COMPONENT(LobbyShopUI);

void LobbyShopUI::Bind(Binder& b) {
  LobbyUIModule::Bind(b);
  b.Field("_single", _single);
  b.Field("_multy", _multy);
  b.Field("_singleSaleValue", _singleSaleValue);
  b.Field("_multySaleValue", _multySaleValue);
  b.Field("_singleSaleText", _singleSaleText);
  b.Field("_multySaleText", _multySaleText);
  b.Field("_2xSprite", _2xSprite);
  b.Field("_3xSprite", _3xSprite);
  b.Field("_1stSprite", _1stSprite);
  b.Field("_offerSprite", _offerSprite);
  b.Field("_saleSprite", _saleSprite);
  b.Field("_offer", _offer);
  b.Field("_reaminTime", _reaminTime);
}

void LobbyShopUI::Init() {
  LobbyUIModule::Init();
  LMHTTP::Instance().AddListener(LMHTTP::OFFER, {this, &LobbyShopUI::OnOfferUpdate});
  CheckOffer();
}

void LobbyShopUI::Dispose() {
  // Dispose may find no HTTP instance, model or time checker, so each is tested before a listener
  // is taken off it.
  if (const auto server = LMHTTP::TryInstance())
    server->RemoveListener(LMHTTP::OFFER, {this, &LobbyShopUI::OnOfferUpdate});
  if (_model && _model->TimeChecker)
    _model->TimeChecker->RemoveListener(RemainTimeType::FirstOffer, this);
  LobbyUIModule::Dispose();
}

void LobbyShopUI::CheckOffer() {
  const ShopModel& shop = _model->Shop;
  _single->SetNodeActive(!shop.HasOffer());
  _multy->SetNodeActive(shop.HasOffer());
  _offer->SetActive(shop.HasOffer());
  _currentShopAnim = shop.HasOffer() ? _multy : _single;
  if (shop.HasOffer()) StartCountdown(shop.OfferRemainSeconds);

  _currentShopAnim->SetBool("shopbonus", shop.HasShopBonus);
  _currentShopAnim->SetBool("sale", shop.IsSale() || shop.IsCoinSale() || shop.IsNRUSale());
  ShowSale();
}

// The new players' sale goes before the coin sale, and that before the ordinary one.
void LobbyShopUI::ShowSale() {
  const ShopModel& shop = _model->Shop;
  const Picture& caption = shop.IsNRUSale() ? _offerSprite : _saleSprite;
  _singleSaleText->SetPicture(caption);
  _multySaleText->SetPicture(caption);

  // Without a sale the value pictures keep what they last showed, while the captions above have
  // already been set.
  if (!shop.IsSale() && !shop.IsCoinSale() && !shop.IsNRUSale()) return;
  const int factor = shop.IsCoinSale() ? shop.CoinSaleValue : shop.SaleValue;
  // The new players' sale ignores the factor. Otherwise a coin sale of 3 beside an ordinary sale
  // of 2 gives factor 3 and so _3xSprite.
  const Picture& value = shop.IsNRUSale() ? _1stSprite : factor == 3 ? _3xSprite : _2xSprite;
  _singleSaleValue->SetPicture(value);
  _multySaleValue->SetPicture(value);
}

void LobbyShopUI::StartCountdown(int seconds) {
  // An offer with 0 seconds left hides the time and registers no listener.
  _reaminTime->SetNodeActive(seconds > 0);
  if (seconds <= 0) return;
  RemainTimeChecker& countdowns = *_model->TimeChecker;
  countdowns.AddListener(RemainTimeType::FirstOffer, seconds,
                         {this, [this](const Remaintime& left) { UpdateRemainSeconds(&left); }});
  // Draws the time at once, without waiting for the first notice.
  UpdateRemainSeconds(countdowns.Get(RemainTimeType::FirstOffer).get());
}

void LobbyShopUI::UpdateRemainSeconds(const Remaintime* countdown) {
  // A missing countdown counts as finished and shows "00 : 00 : 00"; 3725 seconds show "01 : 02 :
  // 05".
  const bool isOver = !countdown || countdown->IsComplete;
  _reaminTime->SetText(ClockText(isOver ? 0 : countdown->Second, " : "));
  if (!isOver) return;
  // Taken off before the query, so that another notice of the same finished countdown cannot send
  // a second one.
  _model->TimeChecker->RemoveListener(RemainTimeType::FirstOffer, this);
  LMHTTP::Instance().QueryOffer();
}

}  // namespace lumora

/*
 * Runs the shop window from the loading of its data to the end of a purchase. `Ready` refreshes
 * the model and fetches the pictures, and `OpenAction` then switches on a tab. The tab's change
 * event leads to `UpdateView`, which swaps the view and repaints the background. A purchase locks
 * input, and its success routine shows the result and closes the shop. The shop model holds the
 * data that the popup and its views read.
 */
#include "account/shop/shop_popup.h"

#include "account/shop/shop_bonus.h"
#include "account/shop/shop_normal_view.h"
#include "account/shop/shop_sale_view.h"
#include "account/shop/shop_state.h"
#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/images/web_image.h"
#include "framework/sound/sound_manager.h"
#include "platform/animation/particle_emitter.h"
#include "platform/templates/binder.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"

namespace lumora {
namespace {

constexpr float kEmptyNoticeSeconds = 1;

// Fetches the pictures one after another and skips empty paths.
Routine PreloadPictures() {
  const ShopModel& model = shop::Model();
  // Copies of the paths, so that a model refreshed while a picture loads cannot change the strings
  // in use.
  const std::string paths[] = {model.SaleBGPath, model.SaleItemPath, model.CoinSaleBGPath,
                               model.CoinSaleImagePath};
  for (const std::string& path : paths) {
    if (!path.empty()) co_await MyLoad::Get(shop::PictureUrl(path));
  }
}

}  // namespace

LUMORA_COMPONENT(ShopPopup);

void ShopPopup::Bind(Binder& b) {
  FeaturePopup::Bind(b);
  b.Field("_toggleGroup", _toggleGroup);
  b.Field("_toggleRookie", _toggleRookie);
  b.Field("_toggleHighRoller", _toggleHighRoller);
  b.Field("_toggleSale", _toggleSale);
  b.Field("_viewNormal", _viewNormal);
  b.Field("_viewSale", _viewSale);
  b.Field("_bg", _bg);
  b.Field("_rookieColor", _rookieColor);
  b.Field("_highColor", _highColor);
  b.Field("_saleColor", _saleColor);
  b.Field("_webbg", _webbg);
  b.Field("_firstPurchaseBG", _firstPurchaseBG);
  b.Field("_saleEffect", _saleEffect);
  b.Field("_shopBonus", _shopBonus);
  b.Handler("OnVip", &ShopPopup::OnVip);
}

void ShopPopup::OnCreate() {
  FeaturePopup::OnCreate();
  ResetTab();
  const auto bindTab = [this](Toggle& toggle, ShopTapIndex type) {
    toggle.onValueChanged.Subscribe(this, [this, type](bool isOn) {
      // A change of tab also reports the toggle that goes off. Only the one that goes on may open
      // a view.
      if (isOn) UpdateView(type);
    });
  };
  bindTab(*_toggleRookie, ShopTapIndex::Normal);
  bindTab(*_toggleHighRoller, ShopTapIndex::HighRoller);
  bindTab(*_toggleSale, ShopTapIndex::Sale);
  _toggleHighRoller->SetNodeActive(false);
  _toggleSale->SetNodeActive(false);
  _viewNormal->Init(*this);
  _viewSale->Init(*this);
  ShowSaleEffect(false);
}

// The bonus tile stays hidden until both the answer and the pictures have come.
Routine ShopPopup::Ready() {
  _shopBonus->SetNodeActive(false);
  // One spinner covers the request and the pictures, so the query is told to show none of its own.
  const Spinner spinner;
  co_await Query(shop::Refresh(), {.spinner = kNoSpinner});
  co_await Inline(PreloadPictures());
  _shopBonus->SetNodeActive(true);
}

void ShopPopup::OpenAction() {
  FeaturePopup::OpenAction();
  SendOpenEvent(Constants::HiEvents::SHOP_OPEN);
  _webbg->SetNodeActive(false);
  // With no current type, the first tab chosen always passes the check for an unchanged tab in
  // `UpdateView`.
  _currentType = ShopTapIndex::Null;
  _isFirst = true;
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_POPUP);
  // Lifts a lock that a purchase may have left behind, since `CloseAction` stops the success
  // routine, which would otherwise unlock at its end.
  SetInteractable(true);
  CheckTapsVisibility();
  // Has to follow the resets above: switching a toggle on calls `UpdateView`, which reads
  // `_currentType` and `_isFirst`.
  SelectTab();
  _shopBonus->Open();
}

void ShopPopup::CloseAction() {
  // The member is cleared before the view closes, so the next opening starts without a view.
  if (const auto view = std::exchange(_currentView, nullptr)) view->Close();
  _purchaseSuccessCoroutine.Stop();
  _currentType = ShopTapIndex::Null;
  _shopBonus->Close();
  ResetTab();
}

void ShopPopup::OnVip() {
  Lumora::Instance().Popup->OpenVIP();
  Close();
}

void ShopPopup::CloseAsEmpty() {
  Lumora::Instance().Popup->OpenSystemNoti("empty product list", kEmptyNoticeSeconds, {},
                                           {this, [this] { Close(); }});
}

// The group must allow having no active toggle before all three go off. With all of them off, the
// next `SelectTab` is a real change and raises the event that opens the view, even for the same
// tab as last time.
void ShopPopup::ResetTab() {
  _toggleGroup->allowSwitchOff = true;
  for (const auto& toggle : {_toggleRookie, _toggleHighRoller, _toggleSale}) toggle->SetOn(false);
}

void ShopPopup::CheckTapsVisibility() {
  _toggleSale->SetNodeActive(shop::Model().IsSale());
  _toggleHighRoller->SetNodeActive(true);
}

void ShopPopup::SelectTab() {
  switch (shop::Model().DefaultShopTapIndex) {
    // A default of Sale falls back to the normal tab when no sale runs, because the sale toggle is
    // hidden then.
    case ShopTapIndex::Sale:
      (shop::Model().IsSale() ? _toggleSale : _toggleRookie)->SetOn(true);
      break;
    case ShopTapIndex::HighRoller: _toggleHighRoller->SetOn(true); break;
    case ShopTapIndex::Normal: _toggleRookie->SetOn(true); break;
    default: break;
  }
  // From here on a click on the active tab cannot switch it off and leave the shop without a view.
  _toggleGroup->allowSwitchOff = false;
}

void ShopPopup::UpdateView(ShopTapIndex type) {
  if (type == _currentType) return;
  Ref<IShopView> view = _viewSale;
  // Normal and High Roller are one view in two modes. A Sale tab without a running sale also ends
  // up in the normal list.
  if (type != ShopTapIndex::Sale || !shop::Model().IsSale()) {
    view = type == ShopTapIndex::HighRoller ? _viewNormal->SetHigh() : _viewNormal->SetNormal();
  }

  // Going from Normal to High Roller yields the same view, which is not closed; its `Open`
  // replaces the rows itself.
  if (_currentView && _currentView != view) _currentView->Close();
  if (!_isFirst) SoundManager::Instance().PlayFX(Constants::Sound::COMMON_TAB);
  // Type and view are stored before `Open`, so a close that starts from there finds the right
  // view, and `UpdateBG` reads the new type.
  _currentType = type;
  _currentView = view;
  view->Open();
  UpdateBG();
  _isFirst = false;
}

// Picks one of three backgrounds: the tinted one by default, the first purchase one on the High
// Roller tab of a `First` shop, and the web picture during a coin sale that has one. The web
// picture is hidden first, so one from an earlier tab does not stay.
void ShopPopup::UpdateBG() {
  const bool isHigh = _currentType == ShopTapIndex::HighRoller;
  _bg->SetColor(isHigh                               ? _highColor
                : _currentType == ShopTapIndex::Sale ? _saleColor
                                                     : _rookieColor);

  const ShopType shopType = shop::Model().CurrentShopType;
  const bool showsFirstPurchase = shopType == ShopType::First && isHigh;
  _bg->SetNodeActive(!showsFirstPurchase);
  _firstPurchaseBG->SetNodeActive(showsFirstPurchase);
  _webbg->SetNodeActive(false);
  if (shopType == ShopType::Sale) UpdateCoinSaleBG();
  ShowSaleEffect(shopType == ShopType::First);
}

void ShopPopup::UpdateCoinSaleBG() {
  const std::string& path = shop::Model().CoinSaleBGPath;
  // Without a picture the tinted background set by `UpdateBG` remains.
  if (path.empty()) return;
  _bg->SetNodeActive(false);
  _webbg->UseNativeSize(true).Load(shop::PictureUrl(path));
  _webbg->SetNodeActive(true);
}

void ShopPopup::ShowSaleEffect(bool shown) {
  if (!_saleEffect) return;
  _saleEffect->SetNodeActive(shown);
  if (shown) {
    _saleEffect->Play();
  } else {
    _saleEffect->StopAndClear();
  }
}

void ShopPopup::BuyProduct(const ProductInfo& info, Callback<> onBuy) {
  _onBuyCallback = std::move(onBuy);
  StartRoutine(RunPurchase(info));
}

// Takes the product by value because the routine outlives the click, and the row that owned the
// product may be destroyed while the store is at work.
Routine ShopPopup::RunPurchase(ProductInfo info) {
  SetInteractable(false);
  // The shop data is requested again as part of the purchase, through the refresh handed over
  // here.
  const StorePurchase purchase =
      co_await BuyFromStore(info, {.refresh = [](const InboxReward&) { return shop::Refresh(); }});
  if (purchase.IsSuccess()) {
    _purchaseSuccessCoroutine = StartRoutine(PurchaseSuccessPopups(purchase));
  } else {
    // A failed purchase leaves the shop open and usable. After a success the input stays locked
    // until the popups are done.
    SetInteractable(true);
  }
}

Routine ShopPopup::PurchaseSuccessPopups(StorePurchase purchase) {
  LMHTTP::Instance().QueryOffer();
  co_await ShowPurchase(purchase);
  _onBuyCallback();
  // The congratulation comes only when this purchase raised the VIP grade, after a short pause
  // behind the success alert.
  if (purchase.vipUp) {
    co_await Seconds(shop::kCongratulationDelay);
    Lumora::Instance().Popup->OpenVIPCongrat();
  }
  Close();
  SetInteractable(true);
}

}  // namespace lumora

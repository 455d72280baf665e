/*
 * Builds the scrolling package list that the Normal and High Roller tabs share. The popup picks
 * the list with `SetNormal` or `SetHigh` and then calls `Open`, which replaces the rows and sets
 * the header and banners for the current shop type. Rows live from one `Open` until the next one
 * or `Close`. Their purchases pass through this view to the popup.
 */
#include "account/shop/shop_normal_view.h"

#include "account/shop/shop_normal_item.h"
#include "account/shop/shop_state.h"
#include "app/framework/images/web_image.h"
#include "app/net/user/user.h"
#include "lobby/icons/icon_vip_card.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace lumora {

LUMORA_COMPONENT(ShopNormalView);

void ShopNormalView::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("normalRow", m_normalRow);
  b.Field("highRow", m_highRow);
  b.Field("_itemContainer", _itemContainer);
  b.Field("_vipIcon", _vipIcon);
  b.Field("_normalTop", _normalTop);
  b.Field("_saleRookieTop", _saleRookieTop);
  b.Field("_saleHighTop", _saleHighTop);
  b.Field("_saleRookie3X", _saleRookie3X);
  b.Field("_saleRookie2X", _saleRookie2X);
  b.Field("_saleHigh3X", _saleHigh3X);
  b.Field("_saleHigh2X", _saleHigh2X);
  b.Field("_firstPurchaseBanner", _firstPurchaseBanner);
  b.Field("_eventBanner", _eventBanner);
}

// Stays hidden until the popup opens one of its tabs.
void ShopNormalView::Init(ShopPopup& parent) {
  _parent = parent;
  SetNodeActive(false);
}

ShopNormalView& ShopNormalView::SetHigh() {
  _isHigh = true;
  return *this;
}

ShopNormalView& ShopNormalView::SetNormal() {
  _isHigh = false;
  return *this;
}

// May run on a view that is already open, since a change between Normal and High Roller keeps the
// same view without a `Close`. That is why the old rows are destroyed first. The shop type is read
// once here, for the header and the banners.
void ShopNormalView::Open() {
  _shopType = shop::Model().CurrentShopType;
  SetNodeActive(true);
  _vipIcon->UpdateIcon(User::Me().VIPInfo.Get().grade);
  DestroyItems();
  MakeItems();
  UpdateTop();
  UpdateBottom();
}

void ShopNormalView::Close() {
  SetNodeActive(false);
  DestroyItems();
}

void ShopNormalView::MakeItems() {
  const std::vector<ProductInfo> products =
      shop::Model().GetProducts(_isHigh ? ShopCategory::HighRoller : ShopCategory::Normal);
  // `Open` still goes on to the header and banners after this; only the rows are missing.
  if (products.empty()) return _parent->CloseAsEmpty();

  // Undoes any offset the container got while the previous list was shown.
  _itemContainer->SetAnchoredPosition({0, 0});
  for (const ProductInfo& product : products) {
    // The high row is used only if one is assigned; otherwise both tabs use the normal row.
    ShopNormalItem& row =
        Instantiate(*(_isHigh && m_highRow ? m_highRow : m_normalRow), _itemContainer);
    row.SetNodeActive(true);
    // The list's size before the push is the row's index, so rows count from 0 in product order.
    row.Init(*this, static_cast<int>(_createdItemList.size()), product, _isHigh);
    _createdItemList.push_back(row);
  }
}

void ShopNormalView::DestroyItems() {
  // The member is emptied before the loop, so it never holds a row that is being destroyed.
  for (const auto& row : std::exchange(_createdItemList, {})) {
    // Hidden at once, so that it takes no room beside the rows that replace it.
    row->SetNodeActive(false);
    row->GetNode().Destroy();
  }
}

void ShopNormalView::UpdateTop() {
  const bool isSale = _shopType != ShopType::Normal;
  const bool isTriple = _shopType == ShopType::First;
  _normalTop->SetActive(!isSale);
  _saleHighTop->SetActive(isSale && _isHigh);
  _saleRookieTop->SetActive(isSale && !_isHigh);
  (_isHigh ? _saleHigh3X : _saleRookie3X)->SetActive(isTriple);
  (_isHigh ? _saleHigh2X : _saleRookie2X)->SetActive(!isTriple);
}

// The event banner is hidden first and returns only for a sale with a picture path, so a reopened
// view does not keep an old banner.
void ShopNormalView::UpdateBottom() {
  _firstPurchaseBanner->SetNodeActive(_shopType == ShopType::First);
  _eventBanner->SetNodeActive(false);
  if (_shopType == ShopType::Sale) UpdateEventBanner();
}

void ShopNormalView::UpdateEventBanner() {
  const std::string& path = shop::Model().CoinSaleImagePath;
  if (path.empty()) return;
  _eventBanner->UseNativeSize(true).Load(shop::PictureUrl(path));
  _eventBanner->SetNodeActive(true);
}

Vec3 ShopNormalView::GetItemButtonPosition(const ProductInfo& info) const {
  for (const auto& row : _createdItemList) {
    // Products are compared by value, so the caller may pass a copy. A row without a product
    // matches nothing.
    if (row->GetProductInfo() == info) return row->BuyButton()->GetNode().WorldPosition();
  }
  return GetNode().WorldPosition();
}

}  // namespace lumora

// The coin packages, their sales, the first-purchase offer, and the way to them for a player who
// has run out.

#include <fmt/format.h>

#include <algorithm>

#include "sandbox/core/features.h"
#include "sandbox/core/popups.h"
#include "sandbox/features/inbox.h"
#include "sandbox/features/shop_bonus.h"
#include "sandbox/features/vip.h"

namespace lumora::sandbox {
namespace {

// Sent to the client as numbers, and QueryShop lists the tabs in this order, so a value is also
// the tab's index there: Sale is 2, the third tab.
enum class Tab { Normal, HighRoller, Sale };
enum class ShopType { Normal, CoinSale, First };

struct Package {
  Tab tab;
  const char* productId;
  int dollars;  // Less a cent.
  Coins coins;  // Before sales and the VIP grade.
  int extraPercent = 0;
  const char* tag = "";
};

// Static storage matters here: the purchase handlers registered below keep references to these
// entries for as long as they can be called.
constexpr Package kPackages[] = {
    {Tab::Normal, "coins_1", 2, 2'000'000, 2},
    {Tab::Normal, "coins_2", 5, 6'000'000, 4, "most"},
    {Tab::Normal, "coins_3", 10, 15'000'000, 6},
    {Tab::Normal, "coins_4", 20, 40'000'000, 8, "great"},
    {Tab::Normal, "coins_5", 50, 125'000'000, 10},
    {Tab::Normal, "coins_6", 100, 300'000'000, 15, "best"},
    {Tab::HighRoller, "high_1", 150, 480'000'000, 20},
    {Tab::HighRoller, "high_2", 200, 700'000'000, 25, "most"},
    {Tab::HighRoller, "high_3", 250, 950'000'000, 30},
    {Tab::HighRoller, "high_4", 300, 1'200'000'000, 40, "great"},
    {Tab::HighRoller, "high_5", 400, 2'000'000'000, 50, "best"},
    {Tab::Sale, "sale_1", 3, 3'500'000},
    {Tab::Sale, "sale_2", 8, 11'000'000},
    {Tab::Sale, "sale_3", 15, 25'000'000},
};
constexpr int kGemsPerDollar = 10;
constexpr int kVipPointsPerDollar = 10;
constexpr int kSaleFactor = 2;
constexpr int kFirstPurchaseFactor = 3;

// The client's template of the offer shows these.
constexpr char kOfferId[] = "first_purchase";
constexpr double kOfferPrice = 1.99;
// A fixed reward that bypasses RewardOf, so neither the VIP multiplier nor a sale factor changes
// what the template promises.
constexpr Reward kOfferReward{.coins = 12'000'000, .gems = 120, .vipPoint = 200};

constexpr int64_t kDaySeconds = 24 * 60 * 60;

// 1970 began on a Thursday.
enum class Weekday { Thursday, Friday, Saturday, Sunday };
// Whole days since 1970, modulo 7, give 0 for a Thursday, so the enumerators must stay in calendar
// order from there. Day 2, 3 January 1970, gives 2, a Saturday. Days change at midnight UTC.
bool IsToday(const Call& call, Weekday day) {
  return call.Now() / kDaySeconds % 7 == static_cast<int>(day);
}
bool HasSaleTab(const Call& call) { return IsToday(call, Weekday::Saturday); }
bool HasCoinSale(const Call& call) { return IsToday(call, Weekday::Sunday); }

// Null until the offer has begun, then the Unix time at which it ends. A purchase sets it to 0,
// which is over but no longer null.
Json& OfferEnd(Call& call) { return call.player.State("firstOfferEnd"); }
int64_t OfferSeconds(Call& call) {
  return std::max<int64_t>(OfferEnd(call).AsInt() - call.Now(), 0);
}

// Runs at each login, but the null check lets the offer begin only once: neither an expired end
// nor the 0 left by a purchase starts it again.
void BeginOffer(Call& call) {
  if (OfferEnd(call).IsNull() && !call.player.IsVeteran())
    OfferEnd(call) = call.Now() + kDaySeconds;
}

// The first-purchase offer hides a coin sale, so on a Sunday a player with a running offer is
// still shown the First type.
ShopType TypeOfShop(Call& call) {
  if (OfferSeconds(call) > 0) return ShopType::First;
  return HasCoinSale(call) ? ShopType::CoinSale : ShopType::Normal;
}

// The price comparison base: VIP multiplier included, sales left out. The client gets it as
// "wasCoins".
Coins UsualCoins(Call& call, const Package& package) {
  return package.coins * VipBenefitsOf(call.player).shop;
}

// Factors replace each other and never multiply. During the offer even a package of the sale tab
// gets 3, not 6, and a sale package on a coin sale day gets 2, not 4.
int FactorOf(Call& call, const Package& package) {
  const ShopType type = TypeOfShop(call);
  if (type == ShopType::First) return kFirstPurchaseFactor;
  return type == ShopType::CoinSale || package.tab == Tab::Sale ? kSaleFactor : 1;
}

// The extra percentage is taken from the coins after VIP and sale. With a VIP multiplier of 1,
// coins_1 on a Sunday without the offer gives 4,000,000 coins and 80,000 extra, while its gems and
// VIP points stay at 20 each, since they follow the price alone.
Reward RewardOf(Call& call, const Package& package) {
  const Coins coins = UsualCoins(call, package) * FactorOf(call, package);
  return {.coins = coins,
          .extraBonus = coins * package.extraPercent / 100,
          .gems = package.dollars * kGemsPerDollar,
          .vipPoint = package.dollars * kVipPointsPerDollar};
}

Json DescribeTab(Call& call, Tab tab) {
  JsonArray list;
  for (const Package& package : kPackages) {
    if (package.tab != tab) continue;
    // The amount is worked out in whole cents before the division: 2 dollars become 199 cents,
    // then 1.99.
    list.push_back(ToJson(RewardOf(call, package))
                       .Set("productID", package.productId)
                       .Set("amount", (package.dollars * 100 - 1) / 100.0)
                       .Set("wasCoins", UsualCoins(call, package))
                       .Set("strExtraBonus", fmt::format("+{}%", package.extraPercent))
                       .Set("tag", package.tag));
  }
  return JsonObject{{"type", static_cast<int>(tab)}, {"list", list}};
}

Json DescribeOffers(Call& call) {
  Json offers = JsonObject{};
  if (HasSaleTab(call)) {
    offers.Set("sale", kSaleFactor)
        .Set("sale_bg", "images/shop/sale_bg.png")
        .Set("sale_image", "images/shop/sale_card.png");
  }
  if (HasCoinSale(call)) {
    offers.Set("coinsale", kSaleFactor)
        .Set("coinsale_bg", "images/shop/coinsale_bg.png")
        .Set("coinsale_image", "images/shop/coinsale_banner.png");
  }
  // The countdown is sent only while it runs; the client gets no "offer" key otherwise.
  if (OfferSeconds(call) > 0) offers.Set("offer", "first").Set("remainSeconds", OfferSeconds(call));
  return offers;
}

void QueryShop(Call& call) {
  JsonArray tabs{DescribeTab(call, Tab::Normal), DescribeTab(call, Tab::HighRoller)};
  if (HasSaleTab(call)) tabs.push_back(DescribeTab(call, Tab::Sale));
  DescribeVip(call.player, call.answer);
  call.answer.Set("tab", tabs)
      .Set("tabIndex", static_cast<int>(HasSaleTab(call) ? Tab::Sale : Tab::Normal))
      .Set("shopType", static_cast<int>(TypeOfShop(call)))
      .Set("multiplier", VipBenefitsOf(call.player).shop)
      .Set("coinShop", DescribeOffers(call))
      .Set("shopBonus", DescribeShopBonus(call));
}

void QueryFirstPurchase(Call& call) {
  call.answer = ToJson(kOfferReward)
                    .Set("offered", OfferSeconds(call) > 0)
                    .Set("remainSeconds", OfferSeconds(call))
                    .Set("productID", kOfferId)
                    .Set("amount", kOfferPrice);
}

// Each purchase, of any package, ends the first-purchase offer. The reward is passed in
// ready-made, so a package is still priced with the offer's factor before the offer closes here.
// Gives the id of the inbox entry.
int Deliver(Call& call, const Reward& reward) {
  OfferEnd(call) = 0;
  return PutInInbox(
      call, {.subCategory = "pay", .content = "Thank you for your purchase!", .reward = reward});
}

// Runs after the all-in request. The offer is queued ahead of the shop, and left out once it has
// ended.
void OfferCoins(Call& call) {
  if (OfferSeconds(call) > 0) QueuePopup(call.player, JsonObject{{"type", "first"}});
  QueuePopup(call.player, JsonObject{{"type", "coinshop"}});
}

}  // namespace

LUMORA_SANDBOX_FEATURE(CoinShop) {
  for (const Package& package : kPackages) {
    // The reward is worked out when the purchase arrives, not at registration, so it follows the
    // player's VIP grade and the sales of that moment.
    features.Sell(package.productId,
                  [&package](Call& call) { return Deliver(call, RewardOf(call, package)); });
  }
  features.Sell(kOfferId, [](Call& call) { return Deliver(call, kOfferReward); });

  features.Serve("pay/coinshop", QueryShop);
  features.Serve("pay/offer", [](Call& call) { call.answer = DescribeOffers(call); });
  features.Serve("pay/firstpurchase", QueryFirstPurchase);
  features.OnLogin(BeginOffer);
  features.OnSummary([](Call& call) { call.answer.Set("coinShop", DescribeOffers(call)); });
  features.After("slot/allin", OfferCoins);
}

}  // namespace lumora::sandbox

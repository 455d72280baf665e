/*
 * Buys packages, sales and the first purchase offer, collects the shop's timed bonus and raises a
 * VIP grade. Buy goes from the price through the store's dialog to the receipt, and ExpectGain
 * compares the ledger with a balance taken before the purchase. Cancelled and refused purchases
 * must leave that balance as it was.
 */
#include "sandbox/features/vip.h"
#include "tests/autoplay/journey.h"

namespace lumora::autoplay {
namespace {

constexpr double kDay = 24 * 60 * 60;

Target Shop() { return Class("ShopPopup"); }
Target Offer() { return Class("FisrtPurchasePopup"); }
Target Receipt() { return Class("PurchaseAlertPopup"); }
Target StoreButton(const char* label) { return Target(label).In(Class("PlainDialog")); }

void OpenShop(Player& player) {
  player.Tap(Class("ShopButton"));
  player.See(Target("COIN SHOP").In(Shop()));
}

// Buys what has this price, sees the coins on the receipt, and closes that.
void Buy(Player& player, const Target& price, uint64_t coins) {
  // The price must already be on the screen, so a package further down has to be scrolled to
  // first. The receipt is closed here because it would cover what follows.
  player.Tap(price);
  player.Tap(StoreButton("Buy"));
  player.See(Amount(coins).In(Receipt()));
  player.Tap(Target("OK").In(Receipt()));
}

void ExpectGain(Player& player, sandbox::Balance before, sandbox::Balance gain) {
  player.ExpectBalance({before.coins + gain.coins, before.gems + gain.gems});
}

}  // namespace

// The sandbox's veteran is a Sapphire: the shop's coins are doubled and its bonus is tripled.

LUMORA_JOURNEY(ShopPackage) {
  player.LogIn();
  const sandbox::Balance before = player.Ledger();
  OpenShop(player);
  player.See(Amount(12'000'000).In(Shop()));
  player.Shot("rookie");
  player.Tap("HIGH ROLLER");
  player.See(Amount(960'000'000).In(Shop()));
  player.Shot("high-roller");
  player.Tap("ROOKIE");
  player.ScrollTo("$ 99.99", Path("Packages/List"), {0, 0.3f});
  Buy(player, "$ 99.99", 600'000'000);
  player.SeeNo(Shop());
  // The ledger gains more than the receipt shows: 90,000,000 coins come on top of the 600,000,000,
  // along with 1000 gems.
  ExpectGain(player, before, {690'000'000, 1000});
}

LUMORA_JOURNEY(ShopPackageInAGame) {
  player.LogInToSlot(4);
  player.Spin();
  const sandbox::Balance before = player.Ledger();
  OpenShop(player);
  Buy(player, "$ 1.99", 4'000'000);
  // The same addition is 80,000 coins here, on top of the 4,000,000 on the receipt.
  ExpectGain(player, before, {4'080'000, 20});
  player.Spin();
}

LUMORA_JOURNEY(ShopPackageCancelled) {
  player.LogIn();
  const sandbox::Balance before = player.Ledger();
  OpenShop(player);
  player.Tap("$ 4.99");
  player.Tap(StoreButton("Cancel"));
  player.ExpectBalance(before);
  player.Expect(!player.Sees(Receipt()), "no alert after a cancelled purchase");
  player.Tap(Path("Close").In(Shop()));
  player.SeeNo(Shop());
}

LUMORA_JOURNEY(ShopPackageRefused) {
  player.LogIn();
  const sandbox::Balance before = player.Ledger();
  OpenShop(player);
  // The refusal hits the purchase request, so nothing is paid out. It covers one request only, and
  // the same package can be bought right after it.
  player.Server().RefuseNext("pay/playstore", "request");
  player.Tap("$ 4.99");
  player.Tap(StoreButton("Buy"));
  player.See("ServerError");
  player.Tap(Target("ok").In(Class("AlertPopup")));
  player.ExpectBalance(before);

  Buy(player, "$ 4.99", 12'000'000);
  ExpectGain(player, before, {12'480'000, 50});
}

LUMORA_JOURNEY(ShopSales) {
  player.SkipTime(2 * kDay);  // Saturday.
  player.LogIn();
  player.ClosePopups();
  const sandbox::Balance before = player.Ledger();
  OpenShop(player);
  player.See(Amount(44'000'000).In(Class("ShopSaleView")));
  Buy(player, "$ 7.99", 44'000'000);
  player.SeeNo(Shop());

  // One day later the coin sale has replaced Saturday's, and the $ 4.99 package gives 24,000,000
  // coins instead of 12,000,000.
  player.SkipTime(kDay);
  OpenShop(player);
  player.See("ROOKIE SALE");
  player.See(Amount(24'000'000).In(Shop()));
  player.Shot("coin-sale");
  Buy(player, "$ 4.99", 24'000'000);
  // Both purchases are counted from the first balance. The Saturday package adds exactly its
  // 44,000,000, the other 24,000,000 + 960,000, and the gems come to 80 + 50 = 130.
  ExpectGain(player, before, {44'000'000 + 24'960'000, 130});
}

LUMORA_JOURNEY(ShopBonus) {
  player.LogIn();
  const sandbox::Balance before = player.Ledger();
  const Target tile = Class("ShopBonus");
  OpenShop(player);
  player.See(Amount(300'000).In(tile));
  player.Tap(Target("COLLECT").In(tile));
  // The last digit of the seconds is left out because the countdown is running: any time from
  // 07:59:50 to 07:59:59 matches.
  player.See(Target("07 : 59 : 5").In(tile));
  ExpectGain(player, before, {300'000, 0});

  player.Tap(Path("Question").In(tile));
  player.See(Target("SAPPHIRE").In(tile));
  player.See(Target("100K x 3 = ").In(tile));
  player.Shot("info");
  player.Tap(Path("Close").In(Shop()));
  player.SeeNo(Shop());

  // A third of a day is 28,800 seconds, the eight hours that the tile counts down, so the bonus is
  // ready again.
  player.SkipTime(kDay / 3);
  OpenShop(player);
  player.Tap(Target("COLLECT").In(tile));
  player.See(Target("07 : 59 : 5").In(tile));
  // The balance dates from before the first bonus, so two times 300,000 are expected.
  ExpectGain(player, before, {600'000, 0});
}

LUMORA_JOURNEY(FirstPurchase) {
  player.Server().settings.newcomer = sandbox::Newcomer::New;
  player.LogIn();
  player.ClosePopups();
  const sandbox::Balance before = player.Ledger();
  OpenShop(player);
  player.See(Amount(18'000'000).In(Shop()));
  player.Tap(Path("Close").In(Shop()));

  player.Tap(Class("OfferButton"));
  player.See(Target("23 : 59").In(Offer()));
  player.See(Amount(12'000'000).In(Offer()));
  Buy(player, Target("$ 1.99").In(Offer()), 12'000'000);
  player.See(Target("SILVER").In(Class("VIPPopupCongrat")));
  // The offer can be bought once: its popup and then its button in the lobby must disappear.
  player.SeeNo(Offer());
  player.ClosePopups();
  player.SeeNo(Class("OfferButton"));
  ExpectGain(player, before, {12'000'000, 120});
}

LUMORA_JOURNEY(VipRise) {
  player.Arrange([](sandbox::Call& call) {
    // This leaves the player ten points short of the grade. With 500 points and a grade at 800, it
    // would add 800 - 500 - 10 = 290. The $ 1.99 purchase below must bring at least the missing
    // ten.
    AddVipPoints(call.player, sandbox::VipPointsFor(6) - VipPointsOf(call.player) - 10);
  });
  player.LogIn();
  const Target club = Class("VIPPopup");
  OpenShop(player);
  player.Tap("VIP CLUB");
  player.See(Target("10 pts.").In(club));
  player.Tap(Target("FAQ").In(club));
  player.See("Can I lose my grade?");
  player.Shot("faq");
  player.Tap("BACK");
  player.Tap("GET VIP POINTS");

  Buy(player, "$ 1.99", 4'000'000);
  const Target congratulation = Class("VIPPopupCongrat");
  player.See(Target("RUBY").In(congratulation));
  player.See(Target("x6.0").In(congratulation));
  player.Tap("SEE DETAILS");
  player.See(Amount(30'010).In(club));
  player.Tap("BENEFITS");
  player.See(Path("RUBY/Mine"));
  player.Shot("benefits");
}

}  // namespace lumora::autoplay

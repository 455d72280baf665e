/*
 * Opens lucky boxes, one or five at a time, for gems or for money, and checks that the prizes on
 * show add up to the coins paid. Buy goes through the purchase dialog, and Collect compares the
 * shown amounts with the ledger. A button shows its price in gems while the client's count covers
 * it and in money otherwise, so the starting gems decide which way a journey takes.
 */
#include "tests/autoplay/journeys/gem_exchange.h"

namespace lumora::autoplay {
namespace {

constexpr char kProto[] = "bonus/luckybox";

Target Popup() { return Class("LuckyBoxPopup"); }
Target Part(const char* path) { return Path(path).In(Popup()); }
Target AlertButton() { return Target("OK").In(Class("AlertPopup")); }

void Enter(Player& player, int gems) {
  EnterGemHub(player, gems);
  ChooseGemGame(player, "LuckyBox");
}

void Buy(Player& player, const char* price) {
  player.Tap(Target(price).In(Popup()));
  player.Tap(Target("Buy").In(Class("PlainDialog")));
}

// The prizes that are shown below `place` are what is paid.
void Collect(Player& player, const char* place, int boxes, int gemsLeft) {
  player.See(Part("Collect"));
  player.Wait(0.5);
  player.Shot("prizes");
  const Target amounts = Path("Amount").In(Part(place));
  // The count is checked first because the loop reads one amount per box. The sum is complete
  // before the tap that claims the prizes.
  player.Expect(player.Count(amounts) == boxes, "a prize for each box");
  Coins coins = player.Ledger().coins;
  for (int box = 0; box < boxes; ++box) coins += player.ReadAmount(amounts.Nth(box));
  player.Tap(Part("Collect"));
  player.ExpectBalance({coins, gemsLeft});
}

}  // namespace

// Five boxes cost 1,200 gems and one costs 300, so 2,700 gems go to 1,500, then 300, then 0. With
// 300 left, the button for five boxes changes to its price in money.
LUMORA_JOURNEY(LuckyBoxForGems) {
  Enter(player, 2700);
  player.Tap(Part("Many"));
  Collect(player, "Results", 5, 1500);
  player.Tap(Part("Many"));
  player.See(Part("Opened/Line0"));
  player.Expect(!player.Sees(Part("Opened/Line1")), "the list starts afresh");
  Collect(player, "Results", 5, 300);
  player.See(Target("$3.99").In(Part("Many")));
  player.Tap(Amount(300).In(Part("Once")));
  Collect(player, "Found", 1, 0);
  player.Tap(Part("Close"));
  LeaveGemHub(player);
}

LUMORA_JOURNEY(LuckyBoxBought) {
  // With 299 gems the player is one short of a box, so the button leads to a purchase. Bought gems
  // go straight into the boxes, and 299 remain after either purchase.
  Enter(player, 299);
  player.Tap(Part("Once"));
  player.Tap(Target("Cancel").In(Class("PlainDialog")));
  Buy(player, "$0.99");
  Collect(player, "Found", 1, 299);
  Buy(player, "$3.99");
  Collect(player, "Results", 5, 299);
  player.ClosePopups();
}

LUMORA_JOURNEY(LuckyBoxListsItsPrizes) {
  Enter(player, 1200);
  player.See(Part("Many"));
  // Going by the lines expected below, item 0 is 1,000,000 coins, 3 is 300,000, 11 is 90,000 and 6
  // is 80,000. The repeated 3 has to give two lines, not one.
  player.Network().Answer(kProto,
                          JsonObject{{"item", JsonArray{0, 3, 3, 11, 6}}, {"usergem", 1200}});
  player.Tap(Part("Many"));
  player.See(Part("Opened/Line4"));
  player.Shot("list");
  int line = 0;
  for (const char* text :
       {"1,000,000 Coins", "300,000 Coins", "300,000 Coins", "90,000 Coins", "80,000 Coins"}) {
    player.Expect(player.Read(Path("Amount").In(Part("Opened")).Nth(line++)).starts_with(text),
                  text);
  }
  player.Tap(Part("Collect"));
  player.See(Part("Once"));
  player.Expect(player.Network().Count("user/inbox") == 0, "no claim without a reward");
  player.ClosePopups();
}

LUMORA_JOURNEY(LuckyBoxFailures) {
  Enter(player, 0);
  const Coins coins = player.Ledger().coins;
  player.Server().RefuseNext(kProto, "claim");
  Buy(player, "$3.99");
  player.See(AlertButton());
  // The bought gems are the player's, and are shown once an answer tells them.
  player.Expect(player.ReadAmount(Part("Gems")) == 0, "the gems as the last answer told them");
  player.Tap(AlertButton());
  player.Expect(player.Ledger() == sandbox::Balance{coins, 1200}, "the bought gems are kept");
  player.Expect(!player.Sees(Part("Collect")), "no prize after a refusal");
  // The client still counts 0 gems although the ledger holds 1,200, so the price stays in money
  // until the new login brings the balance.
  player.See(Target("$0.99").In(Part("Once")));
  player.LogIn();
  player.ClosePopups();
  player.Tap("GEM GAMES");
  ChooseGemGame(player, "LuckyBox");
  player.ExpectBalance({coins, 1200});

  player.Server().RefuseNext("user/inbox", "claim");
  player.Tap(Part("Once"));
  player.Tap(Part("Collect"));
  player.Tap(AlertButton());
  player.SeeNo(Popup());

  player.Server().RefuseNext(kProto, "query");
  player.Tap(Path("LuckyBox").In(GemHub()));
  player.Tap(AlertButton());

  ChooseGemGame(player, "LuckyBox");
  player.Tap(Part("Once"));
  // The box whose claim was refused still cost its gems, so 1,200 less two boxes at 300 leaves
  // 600.
  Collect(player, "Found", 1, 600);
  player.Network().Answer(kProto, JsonObject{{"item", JsonArray{12}}, {"usergem", 600}});
  player.Tap(Part("Once"));
  player.See("cannot be shown");
  player.ClosePopups();
}

}  // namespace lumora::autoplay

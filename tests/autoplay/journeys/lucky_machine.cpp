#include "tests/autoplay/journeys/gem_exchange.h"

namespace lumora::autoplay {
namespace {

constexpr char kProto[] = "bonus/luckymachine";
// The dearest machine pays more than 32 bits hold.
constexpr Coins kLeastMegaPrize = 2'200'000'000;

Target Popup() { return Class("LuckyMachinePopup"); }
Target Part(const char* path) { return Path(path).In(Popup()); }
Target Result() { return Part("Result/Panel"); }
Target AlertButton(const char* button) { return Target(button).In(Class("AlertPopup")); }

void Enter(Player& player, int gems) {
  EnterGemHub(player, gems);
  ChooseGemGame(player, "LuckyMachine");
}

// The centre machine draws its ball, and the coins on the result panel are what is paid.
Coins PullAndCollect(Player& player, int gemsLeft) {
  player.Tap(Part("Lever"));
  player.See(Result());
  player.Expect(!player.CanTap(Part("Left")), "no turning while the result is up");
  player.Wait(1.5);
  player.Shot("result");
  const Coins win = player.ReadAmount(Path("Win").In(Result()));
  const Coins coins = player.Ledger().coins + win;
  player.Tap(Path("Collect").In(Result()));
  player.SeeNo(Result());
  player.ExpectBalance({coins, gemsLeft});
  return win;
}

void PlayForGems(Player& player, int gemsLeft) {
  player.Tap(Target("READY").In(Popup()));
  player.Expect(!player.CanTap(Part("Close")), "the machine cannot be left while it is ready");
  player.Shot("ready");
  PullAndCollect(player, gemsLeft);
}

void Buy(Player& player, const char* price) {
  player.Tap(Target(price).In(Popup()));
  player.Tap(Target("Buy").In(Class("PlainDialog")));
}

}  // namespace

LUMORA_JOURNEY(LuckyMachineForGems) {
  Enter(player, 6000);
  player.Shot("machines");
  PlayForGems(player, 5500);
  player.Tap(Part("Left"));
  PlayForGems(player, 4000);
  player.Tap(Part("Left"));
  player.Tap(Target("READY").In(Popup()));
  player.Expect(PullAndCollect(player, 0) >= kLeastMegaPrize, "the dearest machine's prize");
  player.See(Target("$6.99").In(Popup()));
  player.Tap(Part("Close"));

  // The last machine played comes back in the centre, the one before it on its left.
  ChooseGemGame(player, "LuckyMachine");
  player.Tap(Target("$6.99").In(Popup()));
  player.Tap(Target("Cancel").In(Class("PlainDialog")));
  player.Drag(Part("Carousel"), {300, 0}, 0.2);
  player.Tap(Target("$2.99").In(Popup()));
  player.Tap(Target("Cancel").In(Class("PlainDialog")));
  player.See(Target("$2.99").In(Popup()));
  player.Tap(Part("Close"));
  LeaveGemHub(player);
}

LUMORA_JOURNEY(LuckyMachineBought) {
  Enter(player, 100);
  player.Tap(Target("$0.99").In(Popup()));
  player.Tap(Target("Cancel").In(Class("PlainDialog")));
  Buy(player, "$0.99");
  player.Shot("bought");
  player.Wait(1);
  player.Expect(player.ReadAmount(Part("Gems")) == 100,
                "the bought gems wait for the draw's answer");
  PullAndCollect(player, 100);
  player.Tap(Part("Right"));
  Buy(player, "$6.99");
  player.Expect(PullAndCollect(player, 100) >= kLeastMegaPrize, "the dearest machine's prize");
  player.Tap(Part("Right"));
  Buy(player, "$2.99");
  PullAndCollect(player, 100);
  player.ClosePopups();
}

LUMORA_JOURNEY(LuckyMachineFailures) {
  Enter(player, 1000);
  const sandbox::Balance before = player.Ledger();

  // A refused draw shows no ball and no prize, and leaves the machine as it was.
  player.Server().RefuseNext(kProto, "claim");
  player.Tap(Target("READY").In(Popup()));
  player.Tap(Part("Lever"));
  player.Tap(AlertButton("OK"));
  player.ExpectBalance(before);
  player.Expect(!player.Sees(Result()), "no prize after a refusal");
  player.Expect(!player.Sees(Part("Outlet/DropBall")), "no ball after a refusal");
  player.Expect(player.CanTap(Part("Close")) && player.CanTap(Part("Left")), "nothing locked");

  // A prize whose claim fails stays in the inbox, and the machine closes.
  player.Server().RefuseNext("user/inbox", "claim");
  player.Tap(Target("READY").In(Popup()));
  player.Tap(Part("Lever"));
  player.Tap(Path("Collect").In(Result()));
  player.Tap(AlertButton("OK"));
  player.SeeNo(Popup());
  player.ExpectBalance({before.coins, 500});

  // A refused query keeps the machine shut.
  player.Server().RefuseNext(kProto, "query");
  player.Tap(Path("LuckyMachine").In(GemHub()));
  player.Tap(AlertButton("OK"));
  player.See(GemHub());

  // A draw without a prize names no entry to claim.
  ChooseGemGame(player, "LuckyMachine");
  player.Network().ForgetSent();
  player.Network().Answer(kProto, JsonObject{{"usergem", 500}});
  player.Tap(Target("READY").In(Popup()));
  player.Tap(Part("Lever"));
  player.See(Result());
  player.Expect(player.ReadAmount(Path("Win").In(Result())) == 0, "no coins");
  player.Tap(Path("Collect").In(Result()));
  player.SeeNo(Result());
  player.Expect(player.Network().Count("user/inbox") == 0, "no claim without a prize");

  // A purchase whose gems cannot be claimed closes the machine.
  player.Tap(Part("Left"));
  player.Server().RefuseNext("user/inbox", "claim");
  Buy(player, "$2.99");
  player.Tap(AlertButton("ok"));
  player.SeeNo(Popup());
  player.ExpectBalance({before.coins, 500});
  LeaveGemHub(player);
}

}  // namespace lumora::autoplay

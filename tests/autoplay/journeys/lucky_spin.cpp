/*
 * Plays the gem hub's lucky spin popup and checks what it shows against the balance in the
 * server's ledger. Enter gives the player a set number of gems and opens the popup. Spin notes the
 * coins before it taps, and SeeWinPaid compares the ledger with them afterwards. The other
 * journeys cover the stake that is chosen at the start, a spin paid with money and refused
 * answers.
 */
#include "tests/autoplay/journeys/gem_exchange.h"

namespace lumora::autoplay {
namespace {

constexpr char kProto[] = "bonus/luckyspin";

Target Popup() { return Class("LuckySpinPopup"); }
Target Part(const char* path) { return Path(path).In(Popup()); }

void Enter(Player& player, int gems) {
  EnterGemHub(player, gems);
  ChooseGemGame(player, "LuckySpin");
}

// The prize is not known beforehand, so it is read from the result, must be listed in the
// paytable, and must then equal the rise in coins.
void SeeWinPaid(Player& player, Coins before, int gemsLeft) {
  player.See(Part("Result"));
  player.Wait(2);
  player.Shot("win");
  player.Expect(!player.CanTap(Part("Close")), "a spin cannot be left");
  const Coins win = player.ReadAmount(Part("Result"));
  player.See(Amount(win).In(Part("Paytable")));
  player.See(Part("Spin"));
  player.ExpectBalance({before + win, gemsLeft});
}

void Spin(Player& player, int gemsLeft) {
  const Coins before = player.Ledger().coins;
  player.Tap(Part("Spin"));
  SeeWinPaid(player, before, gemsLeft);
}

}  // namespace

LUMORA_JOURNEY(LuckySpinAtEachStake) {
  Enter(player, 9000);
  // 9000 gems pay the 5000 stake and leave 4000. That is too little for it again, so the same
  // stake is then offered for cash. The 3000 and 1000 stakes use up the rest.
  player.See(Part("btnGem/btn03_2"));
  Spin(player, 4000);
  player.See(Part("btnCash/btn03_2"));
  player.Tap(Part("btnGem/btn02_1"));
  Spin(player, 1000);
  player.Tap(Part("btnGem/btn01_1"));
  player.Tap(Part("Spin"));
  player.Tap(Part("btn03_1"));
  player.See(Part("Result"));
  player.See(Part("btnCash/btn01_2"));
  player.Tap(Part("Close"));
  LeaveGemHub(player);
}

LUMORA_JOURNEY(LuckySpinFirstStakeLeavesGemsOver) {
  // The chosen stake is the highest that leaves at least one gem: 5000 gems select the 3000 stake,
  // while 5001 select the 5000 one.
  const std::pair<int, const char*> cases[] = {{999, "btnCash/btn01_2"},
                                               {3000, "btnGem/btn01_2"},
                                               {5000, "btnGem/btn02_2"},
                                               {5001, "btnGem/btn03_2"}};
  for (const auto& [gems, selected] : cases) {
    Enter(player, gems);
    player.See(Part(selected));
    player.ClosePopups();
  }
}

LUMORA_JOURNEY(LuckySpinBought) {
  Enter(player, 40);
  const Coins before = player.Ledger().coins;
  player.Tap(Part("btnCash/btn02_1"));
  player.Tap(Part("Spin"));
  player.Tap(Target("Cancel").In(Class("PlainDialog")));
  player.Tap(Part("Spin"));
  player.Tap(Target("Buy").In(Class("PlainDialog")));
  SeeWinPaid(player, before, 40);
  player.ClosePopups();
}

LUMORA_JOURNEY(LuckySpinFailures) {
  Enter(player, 2500);
  const sandbox::Balance before = player.Ledger();
  player.Server().RefuseNext(kProto, "claim");
  player.Tap(Part("Spin"));
  player.See(Target("ok").In(Class("AlertPopup")));
  player.Expect(player.ReadAmount(Part("Gems")) == 1500,
                "the stake stays off the gems until an answer tells them");
  player.Tap(Target("ok").In(Class("AlertPopup")));
  player.SeeNo(Popup());
  player.Expect(player.Ledger() == before, "a refused spin costs nothing");

  // The next spin's answer tells the gems again.
  ChooseGemGame(player, "LuckySpin");
  player.Server().RefuseNext("user/inbox", "claim");
  player.Tap(Part("Spin"));
  player.Tap(Target("ok").In(Class("AlertPopup")));
  // The stake is gone, 2500 - 1000 = 1500, but the refused inbox claim has paid no coins.
  player.ExpectBalance({before.coins, 1500});

  player.Server().RefuseNext(kProto, "query");
  player.Tap(Path("LuckySpin").In(GemHub()));
  player.Wait(2);
  LeaveGemHub(player);
}

}  // namespace lumora::autoplay

#include "sandbox/features/daily_bonuses.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/core/countdown/remain_time_checker.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "framework/sound/sound_manager.h"
#include "tests/autoplay/journey.h"

namespace lumora::autoplay {
namespace {

constexpr double kDay = sandbox::kDaySeconds;

Target Hub() { return Class("BonusPopup"); }
Target Ladder() { return Class("DailyBonusPopup"); }
Target Spinning() { return Class("DailySpinPopup"); }
Target Result() { return Class("DailySpinResultUI"); }
Target Packs() { return Class("DailySpinShop"); }

void OpenFromHub(Player& player, const char* title) {
  player.Tap("FREE BONUS");
  player.Tap(Target(title).In(Hub()));
  player.SeeNo(Hub());
}

void Leave(Player& player, const Target& popup) {
  player.Tap(Path("Close").In(popup));
  player.SeeNo(popup);
}

void DismissWarning(Player& player) {
  player.See("WARNING");
  player.Tap(Target("OK").In(Class("AlertPopup")));
}

// What the segment under the pointer says.
uint64_t PrizeOnTop(Player& player) {
  const Target labels = Path("Label").In(Class("WheelModule"));
  player.See(labels);
  const std::vector<Ref<Node>> nodes = labels.Find();
  const auto top = std::ranges::max_element(
      nodes, {}, [](const Ref<Node>& label) { return label->WorldPosition().y; });
  const std::string text = player.Read(labels.Nth(top - nodes.begin()));
  return std::stoull(text) * (text.ends_with('M') ? 1'000'000 : 1'000);
}

// The veteran's VIP grade multiplies the daily bonus by 3 and the wheel by 5.
void CollectOneRound(Player& player) {
  const sandbox::Balance before = player.Ledger();
  player.See(Result());
  const uint64_t prize = PrizeOnTop(player);
  player.See(Amount(prize).In(Path("Wheel")).In(Result()));
  player.See(Amount(prize * 5).In(Path("Total")).In(Result()));
  player.Shot("result");
  player.Tap(Target("COLLECT").In(Result()));
  player.See(Packs());
  player.ExpectBalance({before.coins + prize * 5, before.gems});
}

}  // namespace

LUMORA_JOURNEY(DailyHub) {
  player.LogIn();
  OpenFromHub(player, "DAILY BONUS");
  player.Tap(Path("Collect").In(Ladder()));
  Leave(player, Ladder());
  OpenFromHub(player, "SHOP BONUS");
  player.Tap(Target("COLLECT").In(Class("ShopBonus")));
  player.ExpectSettled();
  Leave(player, Class("ShopPopup"));

  player.Tap("FREE BONUS");
  player.See(Target("11:59:").In(Path("DailyBonus")).In(Hub()));
  player.See(Target("07:59:").In(Path("Shop")).In(Hub()));
  player.See(Path("DailySpin/Lit").In(Hub()));
  player.See(Amount(2).In(Path("Bonus/Badge")));
  player.Wait(1);
  player.Shot("counting");
  Leave(player, Hub());

  player.SkipTime(kDay / 2);
  player.Tap("FREE BONUS");
  player.See(Path("DailyBonus/Lit").In(Hub()));
  player.See(Amount(4).In(Path("Bonus/Badge")));
}

LUMORA_JOURNEY(DailyBonusWeek) {
  const sandbox::Balance week[] = {{300'000, 0},    {450'000, 0},   {600'000, 10},   {900'000, 0},
                                   {1'200'000, 20}, {1'500'000, 0}, {3'000'000, 50}, {300'000, 0}};
  player.LogIn();
  for (int i = 0; i < std::ssize(week); ++i) {
    const sandbox::Balance before = player.Ledger();
    const Target today = Path(fmt::format("Days/Day{}", i % 7 + 1));
    OpenFromHub(player, "DAILY BONUS");
    player.See(Amount(week[i].coins).In(today));
    player.See(Path("Lit").In(today));
    player.Wait(1);
    player.Expect(player.Count(Target("CLEAR").In(Ladder())) == i % 7, "the past days cleared");
    player.Expect(!player.CanTap(Path("Close").In(Ladder())), "no way out but collecting");
    player.Tap(Path("Collect").In(today));
    player.See(Target("11:5").In(Ladder()));
    player.ExpectBalance({before.coins + week[i].coins, before.gems + week[i].gems});
    player.Shot("collected");
    Leave(player, Ladder());
    player.SkipTime(kDay);
  }
}

LUMORA_JOURNEY(DailyBonusAtMidnight) {
  player.SkipTime(kDay / 2 - 30);
  player.LogIn();
  const sandbox::Balance before = player.Ledger();
  OpenFromHub(player, "DAILY BONUS");
  player.Tap(Path("Day1/Collect"));
  player.Tap(Path("Day2/Collect"));
  player.See(Target("23:59").In(Ladder()));
  player.ExpectBalance({before.coins + 750'000, before.gems});
}

LUMORA_JOURNEY(DailyBonusRefused) {
  player.LogIn();
  const sandbox::Balance before = player.Ledger();
  for (const char* proto : {"bonus/dailybonus", "user/inbox"}) {
    OpenFromHub(player, "DAILY BONUS");
    player.Server().RefuseNext(proto, "claim");
    player.Tap(Path("Collect").In(Ladder()));
    DismissWarning(player);
    player.SeeNo(Ladder());
    player.ExpectBalance(before);
  }
  player.Tap("INBOX");
  player.See("Your daily bonus");
}

LUMORA_JOURNEY(DailySpinFreeThenBought) {
  player.LogIn();
  OpenFromHub(player, "DAILY SPIN");
  player.See("FREE SPIN");
  player.Shot("ready");
  player.Tap("FREE SPIN");
  CollectOneRound(player);

  const sandbox::Balance before = player.Ledger();
  player.Shot("packs");
  player.Tap("$ 7.99");
  player.Tap(Target("Cancel").In(Class("PlainDialog")));
  player.Tap("$ 4.99");
  player.Tap(Target("Buy").In(Class("PlainDialog")));
  uint64_t total = 0;
  for (int round = 0; round < 4; ++round) {
    player.Tap(Path("Skip").In(Spinning()));
    player.See(Path("Stage/Win"));
    total += PrizeOnTop(player) * 5;
    player.Shot("round");
  }
  const Target complete = Class("DailySpinCompletePopup");
  player.See(Amount(total).In(complete));
  player.Shot("complete");
  player.Tap(Target("COLLECT").In(complete));
  player.See(Packs());
  player.ExpectBalance({before.coins + total, before.gems});
  Leave(player, Spinning());
}

// The countdown of the next free spin ends while the gift's prize is shown, and closes the popup
// at once. The prize waits in the inbox.
LUMORA_JOURNEY(DailySpinGifted) {
  player.SkipTime(kDay / 2 - 60);
  player.Arrange(sandbox::GiveDailySpin);
  player.LogIn();
  player.Tap("DAILY SPIN");
  player.Tap("FREE SPIN");
  CollectOneRound(player);
  Leave(player, Spinning());

  const sandbox::Balance before = player.Ledger();
  player.Tap("INBOX");
  player.Tap(Class("Button").In(Class("InboxItem")));
  player.See(Result());
  player.SeeNo(Spinning(), 60);
  player.ExpectBalance(before);
  player.ClosePopups();
  player.Tap("INBOX");
  player.See("Your daily wheel win");
}

// The countdown closes the popup while the gift's claim has no answer yet. A refusal that comes
// while the popup is still closing is told; a prize that comes after it has gone waits in the
// inbox.
LUMORA_JOURNEY(DailySpinClosedWhileItsClaimWaits) {
  player.Arrange(sandbox::GiveDailySpin);
  player.LogIn();
  player.Tap("DAILY SPIN");
  player.Tap("FREE SPIN");
  CollectOneRound(player);
  Leave(player, Spinning());

  const sandbox::Balance before = player.Ledger();
  RemainTimeChecker& countdowns = *Lumora::Instance().Model->TimeChecker;
  const Target gift = Class("Button").In(Class("InboxItem"));
  constexpr double kLate = 3;
  player.Tap("INBOX");
  player.Tap(gift);
  player.See(Path("Close").In(Spinning()));
  player.Server().RefuseNext("bonus/dailyspin", "claim");
  player.Network().Delay("bonus/dailyspin", kLate);
  player.See(Path("Skip").In(Spinning()));
  // As if the countdown's last second began now; the popup closes at its end.
  player.Wait(kLate - 1.2);
  countdowns.Set(RemainTimeType::DailySpin, -1);
  player.SeeNo(Spinning());
  DismissWarning(player);
  player.ExpectBalance(before);

  // This answer comes long after the countdown has closed the popup.
  constexpr double kVeryLate = 6;
  player.Arrange(sandbox::GiveDailySpin);
  player.ClosePopups();
  player.Tap("INBOX");
  player.Tap(gift);
  player.See(Path("Close").In(Spinning()));
  player.Network().Delay("bonus/dailyspin", kVeryLate);
  player.See(Path("Skip").In(Spinning()));
  countdowns.Set(RemainTimeType::DailySpin, -1);
  player.SeeNo(Spinning(), kVeryLate - 2);
  player.ExpectBalance(before);
  player.ClosePopups();
  player.Tap("INBOX");
  player.See("Your daily wheel win");
}

// The countdown ends during a purchase, which keeps the popup until the pack's spins are claimed;
// then it closes. Ending during the paid rounds, it closes the popup at once. Their prizes wait in
// the inbox.
LUMORA_JOURNEY(DailySpinCountdownAndPurchase) {
  player.LogIn();
  player.Tap("DAILY SPIN");
  player.Tap("FREE SPIN");
  CollectOneRound(player);
  Leave(player, Spinning());

  // Opened again, it counts down to the next free spin.
  const sandbox::Balance before = player.Ledger();
  RemainTimeChecker& countdowns = *Lumora::Instance().Model->TimeChecker;
  player.Tap("DAILY SPIN");
  player.Tap("$ 4.99");
  const Target buy = Target("Buy").In(Class("PlainDialog"));
  player.See(buy);
  countdowns.Set(RemainTimeType::DailySpin, -1);
  player.WaitUntil("the countdown ends",
                   [&] { return !countdowns.Get(RemainTimeType::DailySpin); });
  player.Wait(2);
  player.Expect(player.Sees(Packs()), "the popup waits for the purchase");
  player.Tap(buy);
  player.SeeNo(Spinning(), 5);

  player.Tap("DAILY SPIN");
  player.Tap("$ 4.99");
  player.Tap(buy);
  player.See(Path("Score").In(Spinning()));
  player.See(Path("Stage/Win"));
  countdowns.Set(RemainTimeType::DailySpin, -1);
  player.SeeNo(Spinning(), 5);

  player.ExpectBalance(before);
  player.ClosePopups();
  player.Tap("INBOX");
  player.See("Your daily wheel win");
  player.Expect(player.Count(Target("Your daily wheel win")) == 2, "both packs' prizes wait");
}

// A pack whose claim was refused waits in the inbox, which hands its spins over. The countdown
// closes the popup in the middle of them, and their prize waits in the inbox.
LUMORA_JOURNEY(DailySpinPackFromTheInbox) {
  player.LogIn();
  player.Tap("DAILY SPIN");
  player.Tap("FREE SPIN");
  CollectOneRound(player);

  const sandbox::Balance before = player.Ledger();
  player.Server().RefuseNext("user/inbox", "claim");
  player.Tap("$ 4.99");
  player.Tap(Target("Buy").In(Class("PlainDialog")));
  player.Tap(Target("ok").In(Class("AlertPopup")));
  player.SeeNo(Spinning());

  player.Tap("INBOX");
  player.Tap(Class("Button").In(Class("InboxItem")));
  player.See(Path("Score").In(Spinning()));
  player.See(Path("Stage/Win"));
  // As if the countdown's last second ended now.
  Lumora::Instance().Model->TimeChecker->Set(RemainTimeType::DailySpin, -1);
  player.SeeNo(Spinning());
  player.ExpectBalance(before);
  player.ClosePopups();
  player.Tap("INBOX");
  player.See("Your daily wheel win");
}

LUMORA_JOURNEY(DailySpinRefused) {
  player.LogIn();
  const sandbox::Balance before = player.Ledger();
  player.Tap("DAILY SPIN");
  player.Server().RefuseNext("bonus/dailyspin", "claim");
  player.Tap("FREE SPIN");
  player.See("WARNING");
  player.Expect(SoundManager::Instance().HasFX("dailyspin_wheel"), "the wheel's sound plays on");
  player.Expect(player.Sees(Path("Skip").In(Spinning())), "SKIP fades out with the popup");
  DismissWarning(player);

  // This opens it again while it is still closing.
  player.Tap("DAILY SPIN");
  player.Tap("FREE SPIN");
  player.Server().RefuseNext("user/inbox", "claim");
  player.See(Result());
  player.Wait(1);  // It springs open.
  player.Tap(Target("COLLECT").In(Result()));
  player.See(Packs());
  Leave(player, Spinning());
  player.ExpectBalance(before);
  player.Tap("INBOX");
  player.See("Your daily wheel win");
}

LUMORA_JOURNEY(DailySpinOffTheWheel) {
  player.LogIn();
  player.Tap("DAILY SPIN");
  player.See("FREE SPIN");
  player.Network().Answer("bonus/dailyspin", *Json::Parse(R"({
    "reward": [], "round": [{"spinIdx": 10}], "inbox": {"inboxID": 1}})"));
  player.Tap("FREE SPIN");
  player.See("Invalid round data");
  player.SeeNo(Spinning());
  player.SeeNo(Class("DailySpinWheel"));
}

}  // namespace lumora::autoplay

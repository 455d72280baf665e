#include "sandbox/features/challenges.h"

#include <fmt/format.h>

#include "tests/autoplay/journey.h"

namespace lumora::autoplay {
namespace {

constexpr int kGame = 4;
constexpr int kSpinMission = 0;  // "Spin 10 times in any slot", the first of a new player's.
constexpr Coins kSpinMissionCoins = 150'000;
constexpr int kSilver = 3;

Target Widget() { return Class("SlotChallengeUI"); }
Target Popup() { return Class("ChallengePopup"); }
Target Row(int index) { return Path(fmt::format("Mission{}", index)).In(Popup()); }
Target InRow(int index, const char* path) { return Path(path).In(Row(index)); }
Target Scene() { return Class("ChallengeScene"); }
Target Card(int index) { return Class("ChallengeCard").Nth(index); }

// The spin mission lacks one spin, and the pack lacks no more than that mission's points.
void ArrangeLastSpin(Player& player, int grade, int pointsShort) {
  player.Arrange([=](sandbox::Call& call) {
    sandbox::SetMissionProgress(call, kSpinMission, sandbox::MissionGoal(call, kSpinMission) - 1);
    sandbox::SetPack(call, grade, sandbox::kPackPoints[grade - 1] - pointsShort);
  });
}

Target Notice(const std::string& text) { return Target(text).In(Path("Notice").In(Widget())); }

// The notice shows as the result begins, for a few seconds, and the result may go on longer.
void SpinToNotice(Player& player, const std::string& text, int times = 1) {
  player.SpinUntilSeen(Notice(text), times);
  player.PlayOn();
}

void OpenFromWidget(Player& player) {
  player.Tap(Widget());
  player.See(Path("Top/Bar/Count").In(Popup()));
  player.Wait(1);
}

void ClosePopup(Player& player) {
  player.Tap(Path("Content/Dialog/Panel/Close").In(Popup()));
  player.SeeNo(Popup());
}

// From the tap on the pack to the congratulations.
void OpenPack(Player& player) {
  player.WaitForScene("Challenge");
  player.Wait(1);
  player.Shot("pack");
  player.Expect(!player.CanTap(Card(0)), "the cards wait for the pack to open");
  player.Tap(Path("Content/Pack").In(Scene()));
  for (int card = 0; card < 5; ++card) {
    player.Tap(Card(card));
    player.Expect(!player.CanTap(Card(card)), "a card reacts to its first tap only");
  }
  player.Wait(0.8);
  player.Shot("cards");
  player.See("CONGRATULATIONS!");
  player.Wait(1);
}

}  // namespace

LUMORA_JOURNEY(ChallengeMissionChangedAndCollected) {
  player.Arrange([](sandbox::Call& call) { sandbox::SetMissionProgress(call, kSpinMission, 7); });
  player.LogInToSlot(kGame);
  player.SpinUntilSeen(Notice("Spin 10 times in any slot"));
  player.Expect(player.Read(Path("Notice/Bar/Count").In(Widget())) == "8 / 10 ", "the progress");
  player.Shot("notice");
  player.PlayOn();
  // A notice that ends forgets the mission chosen while it showed, so the next spins wait for it.
  player.SeeNo(Notice("Spin 10 times in any slot"));
  SpinToNotice(player, "YOU'VE COMPLETED A CHALLENGE", 2);

  OpenFromWidget(player);
  player.Shot("missions");
  player.Expect(player.Read(InRow(kSpinMission, "Ongoing/Bar/Count")) == "10 / 10 ",
                "the finished mission");
  player.Tap(InRow(2, "Ongoing/Change"));
  player.Tap("Yes");
  player.See(Target("Win 5 times in any slot").In(Row(2)));
  player.Wait(0.5);
  player.Expect(!player.CanTap(InRow(1, "Ongoing/Change")), "one change a day");

  const sandbox::Balance before = player.Ledger();
  player.Tap(InRow(kSpinMission, "Ongoing/Collect"));
  player.See(Target("A NEW ONE ARRIVES IN").In(Row(kSpinMission)));
  player.WaitUntil("the pack's points",
                   [&] { return player.Read(Path("Top/Bar/Count").In(Popup())) == "400 / 1,000"; });
  player.Wait(1);
  player.Shot("collected");
  player.ExpectBalance({before.coins + kSpinMissionCoins, before.gems});
  ClosePopup(player);
}

LUMORA_JOURNEY(ChallengePackOpenedAndBackToTheSlot) {
  // The pack is full already, and must wait for the mission's reward.
  ArrangeLastSpin(player, kSilver, 0);
  player.Arrange([](sandbox::Call& call) {
    sandbox::DealPackNext(call, {"lowCoins", "highGems", "dailySpin", "highCoins", "lowGems"});
  });
  player.LogInToSlot(kGame);
  SpinToNotice(player, "YOU'VE COMPLETED A CHALLENGE");
  OpenFromWidget(player);
  player.Tap("OPEN PACK");
  player.See("REMINDER");
  player.Tap("OKAY");

  const sandbox::Balance before = player.Ledger();
  player.Tap(InRow(kSpinMission, "Ongoing/Collect"));
  player.See(Target("SILVER PACK").In(Path("Clear").In(Popup())));
  player.Wait(1);
  player.Shot("pack-full");
  player.Tap("OPEN PACK");

  OpenPack(player);
  const Coins coins =
      sandbox::CardAmount("lowCoins", kSilver) + sandbox::CardAmount("highCoins", kSilver);
  const auto gems = static_cast<int>(sandbox::CardAmount("highGems", kSilver) +
                                     sandbox::CardAmount("lowGems", kSilver));
  const Target panel = Path("Congrats").In(Class("ChallengeSceneUI"));
  player.See(Amount(coins).In(panel));
  player.See(Target("DAILY SPIN").In(panel));
  player.Shot("congratulations");
  player.Tap("COLLECT");
  player.Tap("CONTINUE");

  player.WaitForScene("Slot");
  player.See(Target("GOLD PACK").In(Popup()));
  player.See(Target("A NEW PACK!").In(Popup()));
  player.Wait(1);
  player.Shot("back-in-the-slot");
  ClosePopup(player);
  player.ExpectBalance({before.coins + kSpinMissionCoins + coins, before.gems + gems});
  player.Spin();
}

LUMORA_JOURNEY(ChallengeFailedClaims) {
  ArrangeLastSpin(player, 1, 400);
  player.LogInToSlot(kGame);
  SpinToNotice(player, "YOU'VE COMPLETED A CHALLENGE");
  OpenFromWidget(player);
  const sandbox::Balance before = player.Ledger();

  // The mission is offered again.
  player.Server().RefuseNext("mission/challenge", "claim");
  player.Tap(InRow(kSpinMission, "Ongoing/Collect"));
  player.Tap("OK");
  player.SeeNo(Class("LoadingPopup"));
  player.See(InRow(kSpinMission, "Ongoing/Collect"));
  // The mission is collected without a word, but its coins stay in the inbox.
  player.Server().RefuseNext("user/inbox", "claim");
  player.Tap(InRow(kSpinMission, "Ongoing/Collect"));
  player.See(Target("ROOKIE PACK").In(Path("Clear").In(Popup())));
  player.SeeNo(Class("LoadingPopup"));
  player.Expect(!player.Sees(Class("AlertPopup")), "no alert for the inbox's refusal");
  player.ExpectBalance(before);

  // An unopened pack leaves the scene at once, and waits for the next try.
  player.Server().RefuseNext("mission/challenge", "claim");
  player.Tap("OPEN PACK");
  player.WaitForScene("Challenge");
  player.Tap("OK");
  player.WaitForScene("Slot");
  player.Tap(Target("OPEN PACK").In(Popup()));

  // The pack is opened, and its prize stays in the inbox.
  OpenPack(player);
  player.Server().RefuseNext("user/inbox", "claim");
  player.Tap("COLLECT");
  player.Tap("OK");
  player.WaitForScene("Slot");
  player.See(Target("BRONZE PACK").In(Popup()));
  player.SeeNo(Class("LoadingPopup"));
  ClosePopup(player);
  player.ExpectBalance(before);
  player.Spin();
}

LUMORA_JOURNEY(ChallengeGoNowFromTheLobby) {
  player.LogIn();
  player.ClosePopups();
  player.Tap("CHALLENGE");
  player.See(Target("Collect the shop bonus").In(Row(2)));
  player.Wait(1);
  player.Shot("from-the-lobby");
  player.Tap(InRow(2, "Ongoing/GoNow"));
  player.See(Class("ShopPopup"));
  player.SeeNo(Popup());
  player.ClosePopups();

  // The mission in one game leads into it.
  player.Tap("CHALLENGE");
  player.Tap(InRow(1, "Ongoing/GoNow"));
  player.WaitForScene("Slot");
}

}  // namespace lumora::autoplay

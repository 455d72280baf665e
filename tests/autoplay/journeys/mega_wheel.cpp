/*
 * Plays the mega wheel from a slot and from the lobby, with the gauge and the winning segments
 * fixed on the server so that the prizes can be checked exactly. Rig sets both, EnterGame opens
 * the widget in a high roller slot, and OpenAndSpin plays the first round. A later round needs its
 * own tap, and Collect pays the total.
 */
#include "sandbox/features/mega_wheel.h"

#include "tests/autoplay/journey.h"

namespace lumora::autoplay {
namespace {

constexpr int kHighRollerGame = 1004;
constexpr char kProto[] = "bonus/megawheel";

Target Popup() { return Class("MegaWheelPopup"); }
Target Part(const char* path) { return Path(path).In(Popup()); }
Target Widget(const char* path) { return Path(path).In(Class("MegaWheelWidget")); }

// The segments are listed in the order of the rounds. Rigging again is needed before another wheel
// can be played with a known result.
void Rig(Player& player, double gauge, std::vector<std::string> segments) {
  player.Arrange([&](sandbox::Call& call) {
    sandbox::SetMegaWheelGauge(call.player, gauge);
    sandbox::RigMegaWheel(call.player, segments);
  });
}

void EnterGame(Player& player) {
  player.LogInToSlot(kHighRollerGame);
  player.Tap(Widget("Open"));
}

void OpenAndSpin(Player& player, const Target& opener = Widget("Panel")) {
  player.Tap(opener);
  player.Tap("START");
  player.Tap("TAP TO SPIN");
}

void SeeTotal(Player& player, Coins total) { player.See(Amount(total).In(Part("Result"))); }

}  // namespace

LUMORA_JOURNEY(MegaWheelFilledAndPlayed) {
  // The gauge starts two spins short of full. As the first spin brings it to 97.5%, a spin is
  // worth 2.5%: 95, 97.5, then 100, which is shown as MAX.
  Rig(player, 100 - 2 * sandbox::kMegaWheelPercentPerSpin, {"MINOR", "GRAND"});
  EnterGame(player);
  player.Spin();
  player.See(Target("97.5%").In(Widget("Panel")));
  player.Tap(Widget("Panel"));
  player.See(Target("97.5%").In(Popup()));
  player.Wait(1);
  player.Expect(!player.CanTap("START"), "a gauge that is not full cannot be played");
  player.ClosePopups();
  player.Spin();
  player.See(Target("MAX").In(Widget("Panel")));
  player.Shot("gauge");

  const Coins before = player.Ledger().coins;
  OpenAndSpin(player);
  player.See(Amount(20'000'000).In(Part("Win")));
  player.Shot("jackpot");
  player.See(Part("Won/Minor"));
  player.Tap("TAP TO SPIN");
  player.See(Part("Multiplier"));
  player.Wait(1);
  player.Shot("multiplier");
  // The first character is dropped because std::stoi needs the text to start with the number: "x3"
  // would give 3.
  const Coins multiplier = std::stoi(player.Read(Part("Multiplier")).substr(1));
  player.Tap("TAP TO SPIN");

  // The multiplier applies to the MINOR prize alone and GRAND is added after it. With a multiplier
  // of 2 the total is 540,000,000.
  const Coins total = 20'000'000 * multiplier + 500'000'000;
  SeeTotal(player, total);
  player.Shot("total");
  player.Tap(Part("Collect"));
  player.See(Target("0%").In(Popup()));
  player.ClosePopups();
  player.Expect(player.Ledger().coins == before + total, "the total that is shown is paid");
}

LUMORA_JOURNEY(MegaWheelTwiceInOneOpening) {
  // The first is left with a round to go, and its prize stays in the inbox.
  Rig(player, 100, {"MINI", "8M"});
  EnterGame(player);
  OpenAndSpin(player);
  player.See(Part("Won"));
  player.Press(Key::Escape);
  player.WaitForScene("Lobby");

  Rig(player, 100, {"2M"});
  if (!player.Sees(Class("LobbyLoungeHigh"))) player.Tap(Path("BottomBar/HighRoller"));
  OpenAndSpin(player, Class("MegaWheelUI"));
  SeeTotal(player, 2'000'000);
  // The gauge is filled before Collect, so the popup can offer START again without being closed.
  Rig(player, 100, {"3M"});
  player.Tap(Part("Collect"));
  player.Tap("START");
  player.Tap("TAP TO SPIN");
  SeeTotal(player, 3'000'000);
  player.Tap(Part("Collect"));
  player.ClosePopups();
}

LUMORA_JOURNEY(MegaWheelFailures) {
  Rig(player, 100, {"5M"});
  EnterGame(player);
  player.Server().RefuseNext(kProto, "claim");
  OpenAndSpin(player);
  player.Tap("OK");
  player.SeeNo(Popup());

  player.Tap(Widget("Panel"));
  player.Tap("START");
  // This answer names a segment that the popup cannot show, which must end in a message and a
  // closed popup.
  player.Network().Answer(
      kProto,
      JsonObject{{"action", "claim"}, {"winInfo", JsonArray{JsonObject{{"normalIdx", 12}}}}});
  player.Tap("TAP TO SPIN");
  player.See("cannot be shown");
  player.Tap("OK");
  player.SeeNo(Popup());

  // The win is credited although the query after its claim fails.
  const Coins before = player.Ledger().coins;
  OpenAndSpin(player);
  // The 5M rigged at the start is still to be won, since neither failed claim has used up the
  // gauge.
  SeeTotal(player, 5'000'000);
  player.Server().RefuseNext(kProto, "query");
  player.Tap(Part("Collect"));
  player.Tap("ok");
  player.SeeNo(Popup());
  player.ExpectBalance({before + 5'000'000, player.Ledger().gems});
}

}  // namespace lumora::autoplay

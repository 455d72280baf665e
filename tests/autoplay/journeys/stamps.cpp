/*
 * Plays the stamp collection from a won stamp to its paid rewards and checks the coins against the
 * sandbox's ledger. All journeys but the browsing one start with WinStamps, which leaves the
 * notice open and its rewards unclaimed. CHECK NOW then sends the claim and leads on to the album,
 * where finished sets are collected one by one. Expected balances start from a ledger reading
 * taken between the win and that tap, so the order of these steps matters.
 */
#include "sandbox/features/stamps.h"

#include "tests/autoplay/journey.h"

namespace lumora::autoplay {
namespace {

// These must match what the sandbox pays, since they are added to a ledger reading to get the
// expected balance.
constexpr Coins kCommonDuplicateCoins = 10'000;
constexpr Coins kSetCoins = 500'000;
constexpr Coins kStageCoins = 5'000'000;

Target Album() { return Class("StampCollectionPopup"); }
Target Notice() { return Class("StampReceivePopup"); }
Target InAlbum(const std::string& path) { return Path(path).In(Album()); }

// The player owns the first `owned` stamps, and wins `won` in game 4.
void WinStamps(Player& player, int owned, const std::vector<int>& won) {
  // The stamps are arranged before the login, and the deal waits for the spin after it. With
  // `owned` 2 the player holds stamps 0 and 1, so winning 0 again is a duplicate.
  player.Arrange([&](sandbox::Call& call) {
    for (int stamp = 0; stamp < owned; ++stamp) GiveStamp(call, stamp);
    DealStampsNext(call, won);
  });
  player.LogInToSlot(4);
  player.Spin();
  player.See(Notice());
  player.Wait(2);
  player.Shot("received");
}

void TapAndLook(Player& player, const std::string& path, const std::string& text) {
  player.Tap(InAlbum(path));
  player.See(Target(text).In(Album()));
  player.Wait(0.5);
  // The picture is named after the last part of the path: "Stamps/Stamp3" gives "Stamp3". A path
  // without a slash, such as "Page2", is used whole, because npos + 1 is 0.
  player.Shot(path.substr(path.rfind('/') + 1));
}

void CloseAlbum(Player& player) {
  player.Tap(InAlbum("Content/Close"));
  player.SeeNo(Album());
}

}  // namespace

LUMORA_JOURNEY(StampsReceived) {
  WinStamps(player, 2, {0, 3, 11});
  const sandbox::Balance before = player.Ledger();
  player.See(Amount(kCommonDuplicateCoins).In(Notice()));
  player.Tap("CHECK NOW");
  player.See("5,000,000 COINS");
  player.Wait(1);
  player.Shot("sets");
  // Stamp 0 was owned already, so only 3 and 11 are new, and they belong to different sets.
  player.Expect(player.Count(InAlbum("new")) == 2, "two sets have new stamps");

  TapAndLook(player, "Sets/Set0", "complete Safari to win");
  TapAndLook(player, "Stamps/Stamp3", "season's Wild World");
  player.Tap(InAlbum("StampInfo/Content/Panel/Close"));
  TapAndLook(player, "Stamps/Stamp5", "Keep spinning");
  player.Tap(InAlbum("StampInfo/Content/Panel/Close"));
  TapAndLook(player, "InStage/Back", "stage 1");
  player.Expect(player.Count(InAlbum("new")) == 1, "one set has been looked at");
  CloseAlbum(player);
  player.ExpectBalance({before.coins + kCommonDuplicateCoins, before.gems});
}

LUMORA_JOURNEY(StampsSetAndStage) {
  // The player owns all stamps of the stage but the last and wins that one, so the stage and its
  // sets are complete at once.
  WinStamps(player, sandbox::kStampsInStage - 1, {sandbox::kStampsInStage - 1});
  const sandbox::Balance before = player.Ledger();
  player.Tap("CHECK NOW");
  player.See(Amount(kStageCoins).In(Path("StageComplete")));
  player.Wait(1);
  player.Shot("stage-complete");
  player.Tap("COLLECT");
  player.SeeNo("STAGE COMPLETE");

  for (int set = 0; set < sandbox::kSetsInStage; ++set) {
    // The loop starts on the page of sets, so only later rounds go back. The mark is awaited
    // first, as the sign that the claim before has come through.
    if (set > 0) {
      player.See(InAlbum("Stamps/Mark"));
      player.Tap("BACK");
    }
    TapAndLook(player, "Sets/Set" + std::to_string(set), "SET COMPLETE");
    player.Tap("COLLECT");
    player.SeeNo("SET COMPLETE");
  }
  // The album is loaded again, and the next stage is open.
  TapAndLook(player, "Page2", "10,000,000 COINS");
  CloseAlbum(player);
  player.ExpectBalance(
      {before.coins + kStageCoins + sandbox::kSetsInStage * kSetCoins, before.gems});
}

LUMORA_JOURNEY(StampsBrowse) {
  player.LogIn();
  player.ClosePopups();
  player.Tap("STAMPS");
  player.See("FINISH STAGE 1");
  player.Wait(1);
  player.Shot("pages");
  // Both arrows are compared with what is expected, so one that can be tapped where no page
  // follows fails as well.
  const auto arrowsAre = [&](bool previous, bool next) {
    player.Wait(1);
    player.Expect(player.CanTap(InAlbum("Stages/Previous")) == previous &&
                      player.CanTap(InAlbum("Stages/Next")) == next,
                  "the arrows lead to the pages that exist");
  };
  arrowsAre(false, true);
  player.Tap(InAlbum("Stages/Next"));
  arrowsAre(true, true);
  player.Expect(!player.CanTap(InAlbum("Page2")), "the second stage is locked");
  // More than half a page, and less than two thirds: only the snap reaches the end.
  player.Drag(InAlbum("Stages/List"), {-265.0f / InAlbum("Stages/List").Find().at(0)->Size().x, 0});
  arrowsAre(true, false);
  TapAndLook(player, "Content/Help", "HOW TO COLLECT");
  player.Tap(InAlbum("Help/Content/Panel/Close"));
  CloseAlbum(player);
}

LUMORA_JOURNEY(StampsFailedClaims) {
  WinStamps(player, sandbox::kStampsInSet, {0});
  const sandbox::Balance before = player.Ledger();
  // Slow refusals, so that the spinners show before the alerts.
  player.Server().RefuseNext("user/inbox", "claim");
  player.Network().Delay("user/inbox", 1);
  player.Tap("CHECK NOW");
  player.See(Class("LoadingPopup"));
  player.Tap("OK");
  player.SeeNo(Class("LoadingPopup"));

  player.Tap(InAlbum("Sets/Set0"));
  player.Server().RefuseNext("bonus/stampcollection", "claim");
  player.Network().Delay("bonus/stampcollection", 1);
  player.Tap("COLLECT");
  player.See(Class("LoadingPopup"));
  player.Tap("OK");
  player.SeeNo(Class("LoadingPopup"));
  player.ExpectBalance(before);

  // Nothing was marked, so the reward is offered again.
  player.Tap("BACK");
  player.Tap(InAlbum("Sets/Set0"));
  player.Tap("COLLECT");
  player.See(InAlbum("Stamps/Mark"));
  player.Wait(1);
  player.Shot("claimed");
  CloseAlbum(player);
  // Only the set's coins are added: the claim for the duplicate was refused, and this journey does
  // not repeat it.
  player.ExpectBalance({before.coins + kSetCoins, before.gems});
}

LUMORA_JOURNEY(StampsNoticeOff) {
  WinStamps(player, 0, {0});
  player.Tap("Don't show this again");
  player.Tap(Path("Close").In(Notice()));
  player.SeeNo(Notice());
  // Stamp 1 is new to the player, so this win would call for a notice just as the first did.
  player.Arrange([](sandbox::Call& call) { DealStampsNext(call, {1}); });
  player.Spin();
  player.Expect(!player.Sees(Notice()) && !player.Sees(Album()), "no second notice");
  player.Expect(player.Network().FirstSent("user/setting")["stamp"] == Json(false),
                "the server is told");
}

}  // namespace lumora::autoplay

/*
 * Checks that switches and linked accounts last beyond a new login, which stands for a restart
 * here. OpenFromMenu clears other popups and opens the shared settings popup at the wanted entry.
 * The journeys then compare what is shown with the sound manager, the current user and the
 * requests that were sent. Failed and cancelled links are covered, as is a link that leads to
 * another player's account.
 */
#include "app/net/user/user.h"
#include "framework/sound/sound_manager.h"
#include "platform/services/local/local_facebook.h"
#include "platform/services/local/local_services.h"
#include "tests/autoplay/journey.h"

namespace lumora::autoplay {
namespace {

const Target kPopup = Class("SettingPopup");

void OpenFromMenu(Player& player, const char* entry) {
  player.ClosePopups();
  player.Tap(Path("MenuButton"));
  player.Tap(entry);
  player.See(Path("Panel/Close").In(kPopup));
}

}  // namespace

LUMORA_JOURNEY(SettingsSurviveRestart) {
  player.LogIn();
  OpenFromMenu(player, "SETTINGS");
  player.Tap(Path("Sound/Switch"));
  player.Tap(Path("Stamp/Switch"));
  player.Expect(SoundManager::Instance().FxVolume() == 0, "the effects fall silent at once");
  // A switch takes effect locally at once, but the server is told only after the popup closes.
  // Closing it is therefore needed before the next login.
  player.Expect(player.Network().Count("user/setting") == 0, "nothing is sent while it is open");
  player.Tap(Path("Close").In(kPopup));
  player.SeeNo(kPopup);

  player.LogIn();
  OpenFromMenu(player, "SETTINGS");
  for (const char* off : {"Sound", "Stamp"}) player.See(Target("OFF").In(Path(off)));
  for (const char* on : {"Music", "Push", "Broadcast"}) player.See(Target("ON").In(Path(on)));
  player.Expect(SoundManager::Instance().FxVolume() == 0, "the effects stay silent");
  player.Expect(SoundManager::Instance().BgmVolume() == 1, "the music plays");
}

LUMORA_JOURNEY(AccountsLinkAndUnlink) {
  player.LogIn();
  const std::string me = User::Me().UserID;
  // Each service is linked, found linked after a restart, unlinked, and found unlinked after
  // another restart. The second service starts from the unlinked state that the first one leaves.
  for (const std::string service : {"Facebook", "PlayGames"}) {
    OpenFromMenu(player, "ACCOUNTS");
    player.Tap(Path(service + "/Login"));
    player.SeeNo(kPopup);

    player.LogIn();
    OpenFromMenu(player, "ACCOUNTS");
    player.Tap(Path(service + "/Logout"));
    player.See(Path(service + "/Login"));
    player.Wait(1);
    player.Expect(player.Network().LastSent("login/transition")["kind"] == "signout",
                  "the server hears of the unlinking");

    player.LogIn();
    OpenFromMenu(player, "ACCOUNTS");
    player.See(Path(service + "/Login"));
  }
  player.Expect(User::Me().UserID == me, "the player is the same throughout");
}

LUMORA_JOURNEY(AccountsLinkFails) {
  player.LogIn();
  OpenFromMenu(player, "ACCOUNTS");
  Local<LocalFacebook>().conductOf["LogIn"] = StandIn::Conduct::Cancel;
  player.Tap(Path("Facebook/Login"));
  // The wait gives a warning time to appear, as its absence would prove nothing right after the
  // tap.
  player.Wait(2);
  player.Expect(!player.Sees("WARNING"), "a cancelled sign-in is no failure");

  player.Server().RefuseNext("login/transition");
  player.Tap(Path("PlayGames/Login"));
  player.See("WARNING");
  player.Tap("OK");
  player.See(Path("PlayGames/Login"));
}

LUMORA_JOURNEY(AccountsSwitch) {
  constexpr sandbox::Balance kOtherBalance{777'000, 7};
  player.LogIn();
  std::string other;
  player.Arrange([&](sandbox::Call& call) {
    sandbox::Player& owner = call.players.Create(sandbox::Newcomer::Veteran);
    owner.SetBalance(kOtherBalance);
    other = owner.UserId();
    // The Facebook account is tied to another player beforehand, so signing in with it switches to
    // that player instead of linking the current one.
    call.players.SharedState("social/14").Set(LocalFacebook::AccountId(), other);
  });

  OpenFromMenu(player, "ACCOUNTS");
  player.Tap(Path("Facebook/Login"));
  // The first login is the one at the start and the second is made by the switch. Waiting for it
  // keeps the lobby check from passing on the old lobby.
  player.WaitUntil("a second login", [&] { return player.Network().Count("login") == 2; });
  player.WaitForScene("Lobby");
  player.ExpectBalance(kOtherBalance);
  player.Expect(player.Network().Count("user/setting") == 0, "the old switches are not saved");

  player.LogIn();
  player.Expect(User::Me().UserID == other, "the other account outlasts a restart");
}

}  // namespace lumora::autoplay

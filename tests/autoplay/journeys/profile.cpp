/*
 * Edits a player's name and avatar, and switches the profile to private, checking both the popups
 * and what the server has stored. OpenProfile clears other popups first, and ExpectKept reads the
 * stored value directly from the server's state. Logging in again then shows whether a change has
 * lasted.
 */
#include "sandbox/features/profile.h"

#include "tests/autoplay/journey.h"

namespace lumora::autoplay {
namespace {

const Target kProfile = Class("ProfilePopup");
const Target kEditor = Class("ProfileModifyPopup");

void OpenProfile(Player& player) {
  player.ClosePopups();
  player.Tap(Path("Bar/Profile"));
  player.See("MY PROFILE");
}

void ExpectKept(Player& player, const char* key, const Json& value) {
  Json kept;
  player.Arrange([&](sandbox::Call& call) { kept = ProfileOf(call.player)[key]; });
  player.Expect(kept == value, std::string("the server has the ") + key + " " + value.Dump());
}

}  // namespace

LUMORA_JOURNEY(ProfileEdit) {
  const Target field = Class("TextField").In(kEditor);
  player.LogIn();
  OpenProfile(player);
  player.See("The games you play most");
  player.Tap("EDIT");
  player.See(Path("Chosen").In(Class("ProfileModifyItem").Nth(0)));
  player.Expect(player.Count(Class("ProfileModifyItem")) == 35, "a guest has 35 avatars");

  // The spaces around a name do not count: this has four characters but only two after trimming,
  // one below the minimum.
  player.Type(field, " Al ");
  player.Tap("APPLY");
  player.See("Minimun 3 chracters required");
  player.Type(field, "Taken");
  player.Server().RefuseNext("user/profile", "modify", sandbox::ErrorCode::InvalidName);
  player.Tap("APPLY");
  player.See("This name is not available.");

  // Only the outer space is removed. The tag must be kept and shown as plain text, not taken as
  // markup.
  player.Type(field, " <b>Ada ");
  player.Expect(!player.CanTap(Path("Previous").In(kEditor)), "there is no page before the first");
  player.Tap(Path("Next").In(kEditor));
  player.Wait(0.3);
  player.Tap(Path("page_2/Cell").Nth(2));
  player.Shot("editor");
  player.Tap("APPLY");
  player.SeeNo(kEditor);
  player.See(Target("<b>Ada").In(kProfile));
  ExpectKept(player, "name", "<b>Ada");
  // Nth counts from zero, so this is the third cell of the second page: 8 avatars on the first
  // page + 3 = 11.
  ExpectKept(player, "avatarID", 11);

  // The name field is left alone this time, so applying a new avatar must keep the name.
  player.Tap("EDIT");
  player.Tap(Path("page_1/Cell").Nth(1));
  player.Tap("APPLY");
  player.SeeNo(kEditor);
  ExpectKept(player, "name", "<b>Ada");
  ExpectKept(player, "avatarID", 2);
}

LUMORA_JOURNEY(ProfileFavoritesAndPrivacy) {
  player.LogInToSlot(4);
  player.Spin(2);
  player.LeaveSlot();
  OpenProfile(player);
  player.See(Target("SPINS  2").In(kProfile));
  player.Tap(Path("Private"));
  player.See("If you activate Private mode");
  player.Tap("OK");
  ExpectKept(player, "private", true);

  player.LogIn();
  // Forgetting the earlier requests makes the count below cover only this opening, whose single
  // request loads the profile.
  player.Network().ForgetSent();
  OpenProfile(player);
  player.See(Target("ON").In(Path("Private")));
  player.Wait(1);
  player.Expect(player.Network().Count("user/profile") == 1, "opening it changes nothing");
}

}  // namespace lumora::autoplay

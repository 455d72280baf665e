/*
 * Reserves an announced game through a lobby banner that a prepared answer supplies, first with a
 * refusal and then with success.
 */
#include "tests/autoplay/journey.h"

namespace lumora::autoplay {

LUMORA_JOURNEY(Reservation) {
  const Target popup = Class("ReservePopup");
  const Target reserve = Path("Reserve").In(popup);
  const Target banner = Class("LobbyLoungeBannerItem");
  player.Network().Answer("lobby/slotlist", *Json::Parse(R"({"action": "all", "list": {
    "popular": [], "banner": [{"url": "images/banners/newslot.png", "action": "newslot"}]}})"));
  player.LogIn();
  player.ClosePopups();

  player.Tap(banner);
  player.See(Amount(1'500'000).In(popup));
  // The refusal must leave the popup open and its button usable, since the second attempt follows
  // without reopening it.
  player.Server().RefuseNext("user/reservation", "change");
  player.Tap(reserve);
  player.See("WARNING");
  player.Tap("OK");
  player.Tap(reserve);
  player.SeeNo(popup);

  player.Tap(banner);
  player.See(reserve);
  player.Wait(1);
  player.Expect(!player.CanTap(reserve), "a game is reserved once");
}

}  // namespace lumora::autoplay

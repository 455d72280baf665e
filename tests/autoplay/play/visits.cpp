#include "tests/autoplay/play/visits.h"

#include <fmt/format.h>

#include "app/core/constants.h"
#include "tests/autoplay/player.h"
#include "tests/autoplay/rig/session.h"

namespace lumora::autoplay {
namespace {

Target Tile(int place) { return Class("LobbyLoungeNormalItem").Nth(place); }

void EnterLobby(Player& player) {
  player.LogIn();
  player.ClosePopups();
}

// Downloads the game first where its tile asks for that.
void EnterGame(Player& player, const Target& tile) {
  if (player.Sees(Path("Prompt").In(tile))) {
    player.Tap(tile);
    player.SeeNo(Path("Progress").In(tile));
  }
  player.Tap(tile);
  player.WaitForScene(Constants::Scene::SLOT);
}

}  // namespace

void ChangeGames(Session& session, int changes, int growthFrom) {
  Player player(session);
  EnterLobby(player);
  int tiles = 0;
  while (tiles < player.Count(Class("LobbyLoungeNormalItem")) && player.CanTap(Tile(tiles)))
    ++tiles;
  if (tiles == 0) session.Disappoint("the lobby shows no game that can be tapped");

  if (session.measures.IsOn()) session.measures.ReserveMemorySamples(changes - growthFrom + 1);
  for (int change = 0; change < changes; ++change) {
    EnterGame(player, Tile(change % tiles));
    player.ClosePopups();
    player.LeaveSlot();
    player.ClosePopups();
    if (change == 0) session.measures.SetBaseline();
    if (change + 1 >= growthFrom && session.measures.IsOn()) {
      // Each change is measured at the same point: the lobby shown with all its pictures, and
      // nothing of the game left being painted, held in passing as the painters' bitmaps are.
      session.WaitForPainters();
      session.measures.SampleMemory();
    }
  }
}

void IdleInLobby(Session& session, double seconds) {
  Player player(session);
  EnterLobby(player);
  if (session.measures.IsOn()) session.WaitForPainters();
  session.measures.SetBaseline();
  player.Wait(seconds);
}

}  // namespace lumora::autoplay

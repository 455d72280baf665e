#include "tests/autoplay/journey.h"

namespace lumora::autoplay {
namespace {

Target InPaytable(const char* path) { return Path(path).In(Class("Slot26_PaytablePopup")); }

}  // namespace

// Cloudpeak Guardians' paytable button opens the game's own paged paytable in place of the slot
// screen's; its arrows page round, and it opens at its first page again.
LUMORA_JOURNEY(GamePaytableOfItsOwn) {
  player.LogInToSlot(26);
  player.Tap(Path("Paytable").In(Class("SlotBottomUI")));
  player.See(InPaytable("Pages/Pays"));
  player.SeeNo(Class("SlotPaytablePopup"));
  player.Tap(InPaytable("Right"));
  player.See(InPaytable("Pages/Guardians"));
  player.Tap(InPaytable("Left"));
  player.Tap(InPaytable("Left"));
  player.See(InPaytable("Pages/Lines"));
  player.Tap(InPaytable("Close"));
  player.SeeNo(Class("Slot26_PaytablePopup"));
  player.Tap(Path("Paytable").In(Class("SlotBottomUI")));
  player.See(InPaytable("Pages/Pays"));
  player.Tap(InPaytable("Close"));
  player.PlayRound("whole-reel");
  player.LeaveSlot();
}

}  // namespace lumora::autoplay

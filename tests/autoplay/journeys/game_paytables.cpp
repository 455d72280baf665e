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

// The keys treat it as they treat the slot screen's paytable: the back key closes it and the game
// stays, and Space closes it as it spins.
LUMORA_JOURNEY(GamePaytableKeys) {
  player.LogInToSlot(26);
  player.Tap(Path("Paytable").In(Class("SlotBottomUI")));
  player.See(InPaytable("Pages/Pays"));
  player.Press(Key::Escape);
  player.SeeNo(Class("Slot26_PaytablePopup"));
  player.Tap(Path("Paytable").In(Class("SlotBottomUI")));
  player.See(InPaytable("Pages/Pays"));
  player.Press(Key::Space);
  player.SeeNo(Class("Slot26_PaytablePopup"));
  player.PlayOn();
  player.Expect(player.Network().Count("spin") == 1, "Space spins once");
  player.LeaveSlot();
}

// Neon Nights puts out its neon sign while the paytable is up, and lights it again with the next
// win; the paytable is the slot screen's, opened by the game.
LUMORA_JOURNEY(GamePaytableOverTheNeonSign) {
  const Target sign = Path("Front/Neon").In(Class("Slot49"));
  player.LogInToSlot(49);
  player.See(sign);
  player.Tap(Path("Paytable").In(Class("SlotBottomUI")));
  player.See(Class("SlotPaytablePopup"));
  player.SeeNo(sign);
  player.Tap("BACK TO GAME");
  player.SeeNo(Class("SlotPaytablePopup"));
  player.PlayRound("big-win");
  player.See(sign);
  player.LeaveSlot();
}

}  // namespace lumora::autoplay

#pragma once

#include <span>
#include <string>
#include <string_view>

#include "framework/popups/popup.h"
#include "slot/engine/machine/base_slot_machine.h"

// The popups that a game keeps ready while it is on show, and the routines that open them. The
// routines end when the popup has closed, or could not be made.
namespace lumora {

// How far the screen darkens behind a game's popup.
inline constexpr float kPopupDim = 0.5f;

// One of the popups that a game keeps ready: its cache id, its template in the game's bundle (the
// id where it is empty) and the darkness behind it.
struct PopupEntry {
  std::string_view id;
  std::string_view templateName;
  float dim = kPopupDim;
};

// Keeps the popups of the table ready, until the player leaves the game. Leaving removes only the
// entries that this machine made and that are still its own, never another game's.
void CachePopups(BaseSlotMachine& machine, std::span<const PopupEntry> popups);
// One entry, for a popup that a game caches on its own cue.
void CachePopup(BaseSlotMachine& machine, const PopupEntry& popup);

namespace detail {

// Opens a cached popup and hands it to `onOpen`. One that is not cached, or could not be made, is
// reported as a fault and not waited for.
Routine ShowCachedPopup(std::string id, Callback<Popup&> onOpen);
// The same behind a dim of this showing's own, in place of the one it was cached with.
Routine ShowCachedPopup(std::string id, float dim, Callback<Popup&> onOpen);
Routine ShowNewPopup(Ref<BaseSlotMachine> machine, std::string templateName, float dim,
                     Callback<Popup&> onOpen);

// Runs `open`, and closes the popup if it fails.
void OpenOrClose(Popup& popup, const Callback<Popup&>& open);

}  // namespace detail
}  // namespace lumora

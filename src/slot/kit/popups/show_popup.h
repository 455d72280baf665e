#pragma once

#include <string>

#include "framework/popups/popup.h"
#include "slot/engine/machine/base_slot_machine.h"

// A game's way to its popups. The routines end when the popup has closed, or could not be made.
//
//   CachePopup(*this, SLOT_FREESPINS_POPUP_ID, "Slot4_FreespinsPopup");
//   co_await ShowPopup<Slot4_FreespinsPopup>(SLOT_FREESPINS_POPUP_ID, /*isExtra=*/false, 30.0f);
namespace lumora {

// How far the screen darkens behind a game's popup.
inline constexpr float kPopupDim = 0.5f;

// Keeps a template of the game's bundle ready under `id`, until the player leaves the game.
void CachePopup(BaseSlotMachine& machine, const std::string& id, const std::string& templateName,
                float dim = kPopupDim);
// For a popup whose id is the name of its template.
void CachePopup(BaseSlotMachine& machine, const std::string& id, float dim = kPopupDim);

namespace detail {

Routine ShowCachedPopup(std::string id, Callback<Popup&> onOpen);
Routine ShowNewPopup(Ref<BaseSlotMachine> machine, std::string templateName,
                     Callback<Popup&> onOpen);

template <class T, class Open>
Callback<Popup&> OpenedAs(Open open) {
  return Callback<Popup&>::Unowned([open](Popup& popup) { open(*Ref<Popup>(popup).As<T>()); });
}

}  // namespace detail

// Opens a cached popup, and hands it to `open`.
template <class T, class Open>
Routine ShowPopupWith(std::string id, Open open) {
  return detail::ShowCachedPopup(std::move(id), detail::OpenedAs<T>(std::move(open)));
}

// Opens a cached popup, and calls its `Init` with `args`.
template <class T, class... Args>
Routine ShowPopup(std::string id, Args... args) {
  return ShowPopupWith<T>(std::move(id), [args...](T& popup) { popup.Init(args...); });
}

// The same two for a popup that is made from the game's bundle for this showing only.
template <class T, class Open>
Routine ShowNewPopupWith(BaseSlotMachine& machine, std::string templateName, Open open) {
  return detail::ShowNewPopup(machine, std::move(templateName),
                              detail::OpenedAs<T>(std::move(open)));
}

template <class T, class... Args>
Routine ShowNewPopup(BaseSlotMachine& machine, std::string templateName, Args... args) {
  return ShowNewPopupWith<T>(machine, std::move(templateName),
                             [args...](T& popup) { popup.Init(args...); });
}

}  // namespace lumora

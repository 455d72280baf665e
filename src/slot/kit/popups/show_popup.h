#pragma once

#include <string>

#include "slot/engine/machine/machine_popups.h"

// A game's way to its popups. The routines end when the popup has closed, or could not be made.
//
//   static constexpr PopupEntry kPopups[] = {
//       {SLOT_FREESPINS_POPUP_ID, "Slot4_FreespinsPopup"},
//       {SLOT_FREESPINSRESULT_POPUP_ID, "Slot4_FreespinsResultPopup", 0.6f}};
//   CachePopups(*this, kPopups);  // In `OnSlotMachineEnter`; dropped again on leaving.
//   co_await ShowPopup<Slot4_FreespinsPopup>(SLOT_FREESPINS_POPUP_ID, /*isExtra=*/false, 30.0f);
namespace lumora {
namespace detail {

template <class T, class Open>
Callback<Popup&> OpenedAs(Open open) {
  return Callback<Popup&>::Unowned([open](Popup& popup) {
    OpenOrClose(popup, Callback<Popup&>::Unowned([&open](Popup& shown) {
                  const Ref<T> typed = Ref<Popup>(shown).As<T>();
                  if (!typed) {
                    throw Fault("The popup \"" + shown.GetNode().Name() + "\" is of another class");
                  }
                  open(*typed);
                }));
  });
}

}  // namespace detail

// Opens a cached popup, and hands it to `open`. One that is not cached, or could not be made, is
// reported as a fault and not waited for.
template <class T, class Open>
Routine ShowPopupWith(std::string id, Open open) {
  return detail::ShowCachedPopup(std::move(id), detail::OpenedAs<T>(std::move(open)));
}

// The same behind a dim of this showing's own.
template <class T, class Open>
Routine ShowPopupWith(std::string id, float dim, Open open) {
  return detail::ShowCachedPopup(std::move(id), dim, detail::OpenedAs<T>(std::move(open)));
}

// Opens a cached popup, and calls its `Init` with `args` (among them the auto-close delay).
template <class T, class... Args>
Routine ShowPopup(std::string id, Args... args) {
  return ShowPopupWith<T>(std::move(id), [args...](T& popup) { popup.Init(args...); });
}

// The same two for a popup that is made from the game's bundle for this showing only.
template <class T, class Open>
Routine ShowNewPopupWith(BaseSlotMachine& machine, PopupEntry popup, Open open) {
  return detail::ShowNewPopup(machine, std::string(popup.templateName), popup.dim,
                              detail::OpenedAs<T>(std::move(open)));
}
template <class T, class Open>
Routine ShowNewPopupWith(BaseSlotMachine& machine, std::string templateName, Open open) {
  return ShowNewPopupWith<T>(machine, PopupEntry{.templateName = templateName}, std::move(open));
}

template <class T, class... Args>
Routine ShowNewPopup(BaseSlotMachine& machine, std::string templateName, Args... args) {
  return ShowNewPopupWith<T>(machine, std::move(templateName),
                             [args...](T& popup) { popup.Init(args...); });
}
// With a dim of its own: `{.templateName = "JackpotPopup", .dim = 0.7f}`.
template <class T, class... Args>
Routine ShowNewPopup(BaseSlotMachine& machine, PopupEntry popup, Args... args) {
  return ShowNewPopupWith<T>(machine, popup, [args...](T& shown) { shown.Init(args...); });
}

}  // namespace lumora
